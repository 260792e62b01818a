// Sound output: one-shot effects over one music channel, and a headless recorder of its calls.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include "platform/services/recent_calls.h"

namespace platform {

// Clips are named; the output owns them. Switching a channel off silences it without
// forgetting the music: the current clip carries on once music is switched back on.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Skipped while effects are off. Volume 0-1.
    virtual void playOneShot(std::string_view clip, float volume = 1.0f) = 0;
    // Replaces the current music.
    virtual void playMusic(std::string_view clip, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicEnabled(bool enabled) = 0;
    virtual bool musicEnabled() const = 0;
    virtual void setEffectsEnabled(bool enabled) = 0;
    virtual bool effectsEnabled() const = 0;
};

enum class AudioCallKind { OneShot, PlayMusic, StopMusic, SetMusicEnabled, SetEffectsEnabled };

struct AudioCall {
    AudioCallKind kind = AudioCallKind::OneShot;
    std::string clip;     // OneShot, PlayMusic
    float volume = 1.0f;  // OneShot
    bool flag = false;    // PlayMusic: loop; Set*Enabled: the new value
};

struct OneShot {
    std::string clip;
    float volume = 1.0f;
};

class HeadlessAudio final : public AudioOutput {
public:
    void playOneShot(std::string_view clip, float volume = 1.0f) override;
    void playMusic(std::string_view clip, bool loop = true) override;
    void stopMusic() override;
    void setMusicEnabled(bool enabled) override;
    bool musicEnabled() const override { return musicEnabled_; }
    void setEffectsEnabled(bool enabled) override;
    bool effectsEnabled() const override { return effectsEnabled_; }

    // The latest calls, in order, including one-shots dropped while effects were off
    // (`calls().total()` counts them all).
    const RecentCalls<AudioCall>& calls() const { return calls_; }
    // The latest one-shots that were heard, in order.
    const RecentCalls<OneShot>& oneShots() const { return oneShots_; }
    // How often a clip was heard since the last clear, however many frames that spanned.
    int oneShotCount(std::string_view clip) const;

    // The clip on the music channel (empty when none) and whether it can be heard now. Clips
    // have no length here, so a clip that does not loop stays current until stopped or replaced.
    const std::string& music() const { return music_; }
    bool musicLooping() const { return musicLoop_; }
    bool musicAudible() const { return musicEnabled_ && !music_.empty(); }

    // Forgets the record; the channel state stays.
    void clear();

private:
    RecentCalls<AudioCall> calls_;
    RecentCalls<OneShot> oneShots_;
    std::map<std::string, int, std::less<>> counts_;
    std::string music_;
    bool musicLoop_ = false;
    bool musicEnabled_ = true;
    bool effectsEnabled_ = true;
};

}  // namespace platform
