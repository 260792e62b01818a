// SDL_mixer output of the synthesised clips.
#include "frontend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "frontend/sdl/sound_synth.h"
#include "platform/services/log.h"

namespace frontend {
namespace {

// Enough voices that a pour, a pop and a chime in the same moment all sound.
constexpr int kChannels = 16;

}  // namespace

std::unique_ptr<platform::AudioOutput> SdlAudio::open(platform::Log& log, const char* driver) {
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.info(std::string("No audio device, playing silently=>") + SDL_GetError());
        return std::make_unique<platform::HeadlessAudio>();
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log.info(std::string("No audio device, playing silently=>") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<platform::HeadlessAudio>();
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(log));
    Mix_AllocateChannels(kChannels);
    if (!audio->load()) return std::make_unique<platform::HeadlessAudio>();
    return audio;
}

bool SdlAudio::load() {
    for (const PcmClip& clip : synthesizeEffects()) {
        const std::vector<std::uint8_t> wav = encodeWav(clip);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) {
            log_.error("Sound clip not loaded=>" + clip.name + ": " + Mix_GetError());
            continue;
        }
        chunks_.emplace(clip.name, chunk);
    }
    const PcmClip music = synthesizeMusic();
    musicBytes_.emplace(music.name, encodeWav(music));
    return true;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::unknownClip(std::string_view clip) {
    if (reportedUnknown_.insert(std::string(clip)).second) log_.error("Unknown sound clip=>" + std::string(clip));
}

void SdlAudio::playOneShot(std::string_view clip, float volume) {
    if (!effectsEnabled_) return;
    const auto it = chunks_.find(clip);
    if (it == chunks_.end()) {
        unknownClip(clip);
        return;
    }
    const int channel = Mix_PlayChannel(-1, it->second, 0);
    // Every channel busy: the effect is dropped, as a phone's sound pool would.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudio::playMusic(std::string_view clip, bool loop) {
    const auto it = musicBytes_.find(clip);
    if (it == musicBytes_.end()) {
        unknownClip(clip);
        return;
    }
    stopMusic();
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(it->second.data(), static_cast<int>(it->second.size())), 1);
    if (!music_) {
        log_.error("Music not loaded=>" + std::string(clip) + ": " + Mix_GetError());
        return;
    }
    musicClip_ = std::string(clip);
    Mix_PlayMusic(music_, loop ? -1 : 1);
    if (!musicEnabled_) Mix_PauseMusic();
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_.clear();
}

void SdlAudio::setMusicEnabled(bool enabled) {
    musicEnabled_ = enabled;
    if (!music_) return;
    if (enabled)
        Mix_ResumeMusic();
    else
        Mix_PauseMusic();
}

void SdlAudio::setEffectsEnabled(bool enabled) {
    effectsEnabled_ = enabled;
    if (!enabled) Mix_HaltChannel(-1);
}

}  // namespace frontend
