// The SDL output: without a usable device the game still gets an output, silent and said once.
#include "frontend/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/services/log.h"

namespace frontend {
namespace {

// Opens the SDL output by driver name and checks what comes back: a headless output and one log
// line for a driver that does not exist, or an SdlAudio that accepts clips and switches. Each test
// attaches its sink to the fixture's log before opening, so lines logged during the open are
// counted too.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { log.setEchoToStderr(false); }
    // SDL hints are process-wide, so a driver hint left behind would steer the next test's open.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
    platform::Log log;
};

TEST_F(SdlAudioTest, NoDeviceGivesTheHeadlessOutputAndOneLine) {
    platform::CapturingSink sink(log);
    auto audio = SdlAudio::open(log, "no-such-driver");
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(audio.get()), nullptr);
    EXPECT_EQ(sink.count("No audio device"), 1);
    audio->playOneShot("CorkPop");
    audio->playMusic("Music");
    // Counts every line, not only the device one: the two plays must add nothing.
    EXPECT_EQ(sink.lines().size(), 1u);
}

TEST_F(SdlAudioTest, TheDummyDeviceTakesEveryClipAndChannelSwitch) {
    platform::CapturingSink sink(log);
    auto audio = SdlAudio::open(log, "dummy");
    ASSERT_NE(audio, nullptr);
    auto* sdl = dynamic_cast<SdlAudio*>(audio.get());
    if (!sdl) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    EXPECT_EQ(sdl->clipCount(), 14);
    for (int i = 0; i < 20; ++i) audio->playOneShot("WaterPour", 0.5f);  // more than the channels
    audio->playMusic("Music");
    audio->setMusicEnabled(false);
    EXPECT_FALSE(audio->musicEnabled());
    audio->setMusicEnabled(true);
    audio->setEffectsEnabled(false);
    audio->playOneShot("CorkPop");
    audio->playOneShot("NoSuchClip");
    audio->playOneShot("NoSuchClip");
    EXPECT_EQ(sink.count("Unknown sound clip=>NoSuchClip"), 0) << "effects off: nothing is looked up";
    audio->setEffectsEnabled(true);
    audio->playOneShot("NoSuchClip");
    audio->playOneShot("NoSuchClip");
    // Four requests for the unknown clip, two of them with effects on, leave one line.
    EXPECT_EQ(sink.count("Unknown sound clip=>NoSuchClip"), 1);
    audio.reset();
}

}  // namespace
}  // namespace frontend
