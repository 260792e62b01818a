// The SDL output: without a usable device the game still gets an output, silent and said once;
// with one, it plays the mixer's limited stream.
#include "frontend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/services/log.h"

namespace frontend {
namespace {

// Opens the audio output by driver name and checks what comes of it: the silent fallback for a
// driver that does not exist, clip and channel handling on SDL's dummy driver, and the actual
// samples on its disk driver. The fixture's log outlives the output, which each test holds as a
// local. Teardown clears the driver hint and the disk file variable, so one test's choice does not
// reach the next.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { log.setEchoToStderr(false); }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        unsetenv("SDL_DISKAUDIOFILE");
    }
    platform::Log log;
};

TEST_F(SdlAudioTest, NoDeviceGivesTheHeadlessOutputAndOneLine) {
    platform::CapturingSink sink(log);
    auto audio = SdlAudio::open(log, "no-such-driver");
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(audio.get()), nullptr);
    EXPECT_EQ(sink.count("No audio device"), 1);
    EXPECT_EQ(sink.lines()[0].level, platform::LogLevel::Warning) << "the game plays on, silently";
    audio->playOneShot("CorkPop");
    audio->playMusic("Music");
    // Playing on the fallback adds nothing to the log, so the total is still the one warning from
    // opening.
    EXPECT_EQ(sink.lines().size(), 1u);
}

TEST_F(SdlAudioTest, TheDummyDeviceTakesEveryClipAndChannelSwitch) {
    platform::CapturingSink sink(log);
    auto audio = SdlAudio::open(log, "dummy");
    ASSERT_NE(audio, nullptr);
    auto* sdl = dynamic_cast<SdlAudio*>(audio.get());
    if (!sdl) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    EXPECT_EQ(sdl->clipCount(), static_cast<int>(kEffectClips.size()));
    for (int i = 0; i < 20; ++i) audio->playOneShot("WaterPour", 0.5f);  // more than the channels
    audio->playMusic("Music");
    audio->setMusicEnabled(false);
    EXPECT_FALSE(audio->musicEnabled());
    audio->setMusicEnabled(true);
    audio->setEffectsEnabled(false);
    audio->playOneShot("CorkPop");
    // Asked for twice with effects off, the unknown name leaves no line; asked for twice more with
    // effects on, it leaves one, so the repeat is not reported again.
    audio->playOneShot("NoSuchClip");
    audio->playOneShot("NoSuchClip");
    EXPECT_EQ(sink.count("Unknown sound clip=>NoSuchClip"), 0) << "effects off: nothing is looked up";
    audio->setEffectsEnabled(true);
    audio->playOneShot("NoSuchClip");
    audio->playOneShot("NoSuchClip");
    EXPECT_EQ(sink.count("Unknown sound clip=>NoSuchClip"), 1);
    audio.reset();
}

// The device's stream is the mixer's: a pile-up of pours and the win reaches the file under -1 dBFS.
TEST_F(SdlAudioTest, TheDeviceGetsTheLimitedMix) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("watersort-disk-audio-" + std::to_string(::getpid()) + ".raw");
    // Has to be set before the device opens, because SDL's disk driver takes its output path from
    // this variable then. The process id in the name keeps runs side by side from sharing a file.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    auto audio = SdlAudio::open(log, "disk");
    if (!dynamic_cast<SdlAudio*>(audio.get())) GTEST_SKIP() << "no disk audio driver in this SDL build";
    for (int i = 0; i < 6; ++i) audio->playOneShot("WaterPour");
    for (const char* clip : {"GameWon", "Confetti", "StarCollect", "StarCollect", "StarCollect"}) audio->playOneShot(clip);
    // The disk driver writes in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    // The output has to be gone before the file is read, or the disk driver could still be writing
    // to it.
    audio.reset();

    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // The division drops a last sample that was only partly written.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    // A quarter of a second of sound is enough, well under the 900 ms slept, which leaves room for
    // a slow start.
    ASSERT_GT(samples.size(), static_cast<size_t>(kSynthSampleRate / 4));  // mono floats at the clips' rate
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, kMixCeiling);
    // Silence would pass the ceiling check, so a floor shows that the clips really reached the
    // file.
    EXPECT_GT(peak, 0.5f);
}

}  // namespace
}  // namespace frontend
