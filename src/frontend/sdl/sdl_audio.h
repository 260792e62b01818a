// Sound through an SDL audio device: the synthesised clips as one-shots that overlap, and one music
// voice, mixed by Mixer in the device's callback. Where no audio device opens (CI, a dummy driver
// that fails, no sound card) the game gets the headless output instead: one log line, then silence.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "frontend/sdl/mixer.h"
#include "platform/services/audio.h"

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

    // The effects it can play.
    int clipCount() const;

private:
    explicit SdlAudio(platform::Log& log) : log_(log) {}
    static void fill(void* self, std::uint8_t* stream, int bytes);
    void unknownClip(std::string_view clip);

    platform::Log& log_;
    std::uint32_t device_ = 0;
    // Shared with the audio thread: touched only with the device locked.
    Mixer mixer_;
    std::set<std::string, std::less<>> musicClips_;
    std::set<std::string, std::less<>> reportedUnknown_;
    bool musicEnabled_ = true;
    bool effectsEnabled_ = true;
};

}  // namespace frontend
