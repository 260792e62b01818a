// SDL output of the synthesised clips: one mono float stream that SDL converts for the device.
#include "frontend/sdl/sdl_audio.h"

#include <SDL.h>

#include "frontend/sdl/sound_synth.h"
#include "platform/services/log.h"

namespace frontend {
namespace {

// About 23 ms a buffer: short enough that a tap and its sound feel as one.
constexpr int kBufferSamples = 512;

// Holds the device's lock for a scope: the callback never sees the mixer half changed.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<platform::AudioOutput> SdlAudio::open(platform::Log& log, const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("No audio device, playing silently=>") + SDL_GetError());
        return std::make_unique<platform::HeadlessAudio>();
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(log));
    for (const PcmClip& clip : synthesizeEffects(audio->mixer_.sampleRate())) audio->mixer_.addClip(clip);
    const PcmClip music = synthesizeMusic(audio->mixer_.sampleRate());
    audio->mixer_.addClip(music);
    audio->musicClips_.insert(music.name);

    SDL_AudioSpec want{};
    want.freq = audio->mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlAudio::fill;
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts the mixer's stream to whatever the device wants.
    audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (audio->device_ == 0) {
        // The output's destructor releases the audio subsystem.
        log.warning(std::string("No audio device, playing silently=>") + SDL_GetError());
        return std::make_unique<platform::HeadlessAudio>();
    }
    SDL_PauseAudioDevice(audio->device_, 0);
    return audio;
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    audio->mixer_.render(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::clipCount() const {
    DeviceLock lock(device_);
    return mixer_.clipCount() - static_cast<int>(musicClips_.size());
}

void SdlAudio::unknownClip(std::string_view clip) {
    if (reportedUnknown_.insert(std::string(clip)).second) log_.error("Unknown sound clip=>" + std::string(clip));
}

void SdlAudio::playOneShot(std::string_view clip, float volume) {
    if (!effectsEnabled_) return;
    if (musicClips_.contains(clip)) {
        unknownClip(clip);
        return;
    }
    DeviceLock lock(device_);
    // Every voice busy: the effect is dropped, as a phone's sound pool would.
    if (mixer_.playOneShot(clip, volume) == Mixer::Start::Unknown) unknownClip(clip);
}

void SdlAudio::playMusic(std::string_view clip, bool loop) {
    if (!musicClips_.contains(clip)) {
        unknownClip(clip);
        return;
    }
    DeviceLock lock(device_);
    mixer_.playMusic(clip, loop);
    mixer_.setMusicPaused(!musicEnabled_);
}

void SdlAudio::stopMusic() {
    DeviceLock lock(device_);
    mixer_.stopMusic();
}

void SdlAudio::setMusicEnabled(bool enabled) {
    musicEnabled_ = enabled;
    DeviceLock lock(device_);
    mixer_.setMusicPaused(!enabled);
}

void SdlAudio::setEffectsEnabled(bool enabled) {
    effectsEnabled_ = enabled;
    if (enabled) return;
    DeviceLock lock(device_);
    mixer_.stopEffects();
}

}  // namespace frontend
