/*
 * Plays one tune at a time through SDL_mixer and keeps enough state to answer the game when no
 * sound device opens. The constructor settles audible_ once, and later calls check it before they
 * touch the mixer. play() goes through stop() first, so a failed start leaves no tune current.
 */
#include "engine/desktop/Music.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace vorlan::desktop {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkBytes = 2048;

}  // namespace

// A loaded tune; freed only after it stopped.
struct Music::Track {
    Mix_Music* music = nullptr;
    ~Track() {
        if (music) Mix_FreeMusic(music);
    }
};

Music::Music() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning(std::string("No sound device, music is silent: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        log::warning(std::string("No sound device, music is silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audible_ = true;
}

Music::~Music() {
    if (!audible_) return;
    // The tune is halted and freed while the device is still open, ahead of Mix_CloseAudio().
    stop();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Music::play(const std::string& path, bool loop) {
    stop();
    if (!files::exists(path)) {
        log::missingResource(path);
        return false;
    }
    if (!audible_) {
        current_ = path;  // silent, but the game still sees which tune is on
        return true;
    }
    auto track = std::make_unique<Track>();
    track->music = Mix_LoadMUS(path.c_str());
    if (!track->music) {
        log::missingResource(path);
        return false;
    }
    if (Mix_PlayMusic(track->music, loop ? -1 : 1) != 0) {
        log::warning(std::string("Cannot play ") + path + ": " + Mix_GetError());
        return false;
    }
    // Only a tune that really started is kept; on the returns above, the local track frees it.
    track_ = std::move(track);
    current_ = path;
    applyVolume();
    return true;
}

void Music::stop() {
    if (audible_ && track_) Mix_HaltMusic();
    track_.reset();
    current_.clear();
    paused_ = false;
}

void Music::pause() {
    if (audible_ && track_) Mix_PauseMusic();
    paused_ = !current_.empty();
}

void Music::resume() {
    if (audible_ && track_) Mix_ResumeMusic();
    paused_ = false;
}

bool Music::playing() const {
    if (current_.empty() || paused_) return false;
    // Without a device a tune counts as playing until stop(); with one, an unlooped tune stops
    // counting when it ends. Mix_PlayingMusic() still says yes for a paused tune, hence the test
    // of paused_ above.
    return !audible_ || (track_ && Mix_PlayingMusic());
}

void Music::setVolume(float volume) {
    // NaN and infinity become 0 before the clamp; 1.7 becomes 1.
    volume_ = std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
    applyVolume();
}

void Music::applyVolume() const {
    // A volume of 0.5 gives 64 of the mixer's 128.
    if (audible_) Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

}  // namespace vorlan::desktop
