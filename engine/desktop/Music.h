#pragma once
#include <memory>
#include <string>

namespace vorlan::desktop {

// Background music through SDL_mixer: one tune at a time, looping, with a volume that stays when the
// tune changes. Without a sound device everything is accepted and nothing is heard.
class Music {
  public:
    Music();
    ~Music();
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    // Whether a sound device was opened; false means silence.
    bool audible() const { return audible_; }

    // Starts the tune at path (MP3, OGG or WAV), replacing the one playing. A missing or unreadable
    // tune is logged once by name and answers false; the old tune stops either way.
    bool play(const std::string& path, bool loop = true);
    void stop();
    void pause();
    void resume();
    // The path of the tune last started successfully, empty when none plays.
    const std::string& current() const { return current_; }
    bool playing() const;

    // Volume from 0 to 1, kept across tunes.
    void setVolume(float volume);
    float volume() const { return volume_; }

  private:
    struct Track;
    void applyVolume() const;

    bool audible_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    std::string current_;
    std::unique_ptr<Track> track_;
};

}  // namespace vorlan::desktop
