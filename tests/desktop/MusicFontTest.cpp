/*
 * Checks the music player with real files on SDL's mixer, and the search for a font with Chinese
 * characters. The music fixture makes its own tunes, an MP3 tone and a silent WAV, in a new
 * temporary folder, and installs a log listener that collects the reports of missing resources.
 * Each player is local to its test, so it is gone before the folder is deleted and the former
 * listener is put back. The font test needs a Chinese font on the machine.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/desktop/FontLookup.h"
#include "engine/desktop/Music.h"

using namespace vorlan;
using namespace vorlan::desktop;

namespace {

// Writes a short silent 16-bit stereo WAV file, enough for the mixer to load and loop.
std::string writeSilentWav(const std::filesystem::path& path) {
    // 4410 frames at 44100 Hz last a tenth of a second. A frame is two channels of two bytes, so
    // the data takes 4410 * 4 = 17640 bytes.
    const std::uint32_t rate = 44100, frames = 4410, bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    // Writes the number as it lies in memory, which gives the little-endian fields of a WAV file
    // on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // Counts everything after this field: 36 bytes of headers and the data, 17676 here.
    u32(36 + bytes);
    out << "WAVEfmt ";
    // The format block has 16 bytes: PCM, two channels, the rate, 176400 bytes per second, 4 bytes
    // per frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(2);
    u32(rate);
    u32(rate * 4);
    u16(4);
    u16(16);
    out << "data";
    u32(bytes);
    std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
    return path.string();
}

// Encodes a fifth of a second of a quiet tone as MP3, the format the game's tunes come in.
std::string writeToneMp3(const std::filesystem::path& path) {
    constexpr int kRate = 44100, kSamples = kRate / 5;
    std::vector<short> left(kSamples), right(kSamples);
    // The sign changes every 50 samples, so a period is 100 samples: a square wave of 441 Hz.
    for (int i = 0; i < kSamples; ++i)
        left[i] = right[i] = static_cast<short>(1000 * ((i / 50) % 2 ? 1 : -1));
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 2);
    lame_init_params(lame);
    // LAME asks for 1.25 bytes per sample plus 7200 in the worst case, and this is more.
    std::vector<unsigned char> mp3(kSamples * 2 + 7200);
    int bytes = lame_encode_buffer(lame, left.data(), right.data(), kSamples, mp3.data(),
                                   static_cast<int>(mp3.size()));
    // The encoder holds samples back until a frame is full. The flush appends the rest after the
    // bytes already written; without it the end of the tune would be missing.
    bytes += lame_encode_flush(lame, mp3.data() + bytes, static_cast<int>(mp3.size()) - bytes);
    lame_close(lame);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(mp3.data()), bytes);
    return path.string();
}

class MusicTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A new folder each time: a missing name is logged once per run of the program, not per test.
        static int runs = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("vorlan_music_" + std::to_string(getpid()) + "_" + std::to_string(++runs));
        std::filesystem::create_directories(dir_);
        first_ = writeToneMp3(dir_ / "1.mp3");
        second_ = writeSilentWav(dir_ / "2.wav");
        // The listener captures the fixture, so TearDown must take it out before the fixture is
        // destroyed.
        previous_ = log::setListener([this](LogLevel level, const std::string& text) {
            if (level == LogLevel::MissingResource) missing_.push_back(text);
        });
    }
    void TearDown() override {
        log::setListener(previous_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string first_, second_;
    std::vector<std::string> missing_;
    log::Listener previous_;
};

}  // namespace

TEST_F(MusicTest, VolumeIsKeptAcrossTunes) {
    Music music;
    ASSERT_TRUE(music.audible());
    music.setVolume(0.25f);
    ASSERT_TRUE(music.play(first_));
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MP3);
    EXPECT_TRUE(music.playing());
    // -1 asks the mixer for its volume without changing it; 0.25 of MIX_MAX_VOLUME, 128, is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    ASSERT_TRUE(music.play(second_));
    EXPECT_EQ(music.current(), second_);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    music.pause();
    EXPECT_FALSE(music.playing());
    music.resume();
    EXPECT_TRUE(music.playing());
    // Volumes above 1 are cut to 1.
    music.setVolume(7.0f);
    EXPECT_EQ(music.volume(), 1.0f);
}

TEST_F(MusicTest, TunesLoopUnlessAskedNotTo) {
    Music music;
    ASSERT_TRUE(music.play(first_, true));
    SDL_Delay(600);  // three times the tune's length
    EXPECT_TRUE(music.playing());
    // The same tune is already playing, yet the new loop setting must take effect, so play()
    // cannot just return for the current tune.
    ASSERT_TRUE(music.play(first_, false));
    SDL_Delay(600);
    EXPECT_FALSE(music.playing());
}

TEST_F(MusicTest, MissingTuneIsLoggedOnceAndReported) {
    Music music;
    ASSERT_TRUE(music.play(first_));
    const std::string missing = (dir_ / "music/99.mp3").string();
    EXPECT_FALSE(music.play(missing));
    EXPECT_FALSE(music.play(missing));
    // The failed call must also end first_, which was playing until then.
    EXPECT_FALSE(music.playing());
    ASSERT_EQ(missing_.size(), 1u);
    EXPECT_NE(missing_[0].find("99.mp3"), std::string::npos);
    // A file that is there but holds no sound is as good as missing.
    std::ofstream(dir_ / "broken.mp3") << "not a tune";
    EXPECT_FALSE(music.play((dir_ / "broken.mp3").string()));
    EXPECT_EQ(missing_.size(), 2u);
}

TEST_F(MusicTest, NoSoundDeviceMeansSilenceNotFailure) {
    // Copied into a string because setenv may invalidate the pointer from getenv.
    const std::string kept = getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Music music;
        EXPECT_FALSE(music.audible());
        music.setVolume(0.5f);
        // Without a device the player still keeps its state: play() reports success and playing()
        // answers as if the tune ran until stop().
        EXPECT_TRUE(music.play(first_));
        EXPECT_TRUE(music.playing());
        EXPECT_EQ(music.volume(), 0.5f);
        music.stop();
        EXPECT_FALSE(music.playing());
    }
    setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
}

TEST(FontLookup, ChineseFontIsFoundWhateverFamilyIsAsked) {
    const auto& font = chineseFont();
    ASSERT_TRUE(font) << "no Chinese font installed";
    EXPECT_TRUE(std::filesystem::exists(font->path));
    // None of these names a Chinese family, and each must still lead to a font file that exists.
    for (const char* family : {"Arial", "Helvetica", "no such family"}) {
        auto other = findChineseFont(family);
        ASSERT_TRUE(other) << family;
        EXPECT_TRUE(std::filesystem::exists(other->path)) << family;
    }
}
