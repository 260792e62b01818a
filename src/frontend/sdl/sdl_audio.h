// Sound through SDL_mixer: the synthesised clips as one-shots that overlap, and one music channel.
// Where no audio device opens (CI, a dummy driver that fails, no sound card) the game gets the
// headless output instead: one log line, then silence.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {
class Log;
}

namespace frontend {

class SdlAudio final : public platform::AudioOutput {
public:
    // `driver`: an SDL audio driver name to insist on (set as SDL's hint), or nullptr for SDL's
    // choice (the SDL_AUDIODRIVER variable applies).
    static std::unique_ptr<platform::AudioOutput> open(platform::Log& log, const char* driver = nullptr);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playOneShot(std::string_view clip, float volume = 1.0f) override;
    void playMusic(std::string_view clip, bool loop = true) override;
    void stopMusic() override;
    void setMusicEnabled(bool enabled) override;
    bool musicEnabled() const override { return musicEnabled_; }
    void setEffectsEnabled(bool enabled) override;
    bool effectsEnabled() const override { return effectsEnabled_; }

    int clipCount() const { return static_cast<int>(chunks_.size()); }

private:
    explicit SdlAudio(platform::Log& log) : log_(log) {}
    bool load();
    void unknownClip(std::string_view clip);

    platform::Log& log_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    // Music streams from its bytes while it plays, so they stay here.
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> musicBytes_;
    Mix_Music* music_ = nullptr;
    std::string musicClip_;
    std::set<std::string, std::less<>> reportedUnknown_;
    bool musicEnabled_ = true;
    bool effectsEnabled_ = true;
};

}  // namespace frontend
