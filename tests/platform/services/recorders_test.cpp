// Headless services: held completions arrive exactly once; audio keeps the music state; the
// recorders keep the latest calls and count them all.
#include "platform/services/audio.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(HeadlessAds, HeldRewardedCompletionArrivesOnceOnRelease) {
    // The test asks for videos through the `Ads` interface and steers the answers through
    // `headless.ads`, the same object behind it.
    HeadlessServices headless;
    Ads& ads = headless.services().ads;
    // Must be set before the video is shown; without the hold the callback runs inside the call,
    // as the end of this test checks.
    headless.ads.rewardedCompletions().setHold(true);
    headless.ads.setRewardedOutcome(false, "net-a");

    std::vector<std::string> results;
    ads.showRewardedVideo([&](bool completed, const std::string& advertiser) {
        results.push_back(advertiser + (completed ? ":done" : ":skipped"));
    });
    // Fixed when shown: changing it now does not rewrite the answer on its way.
    headless.ads.setRewardedOutcome(true, "net-b");
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(headless.ads.rewardedCompletions().pending(), 1u);

    // The first release runs the one held callback, and the second finds nothing waiting and says
    // so by returning false.
    EXPECT_TRUE(headless.ads.rewardedCompletions().releaseNext());
    EXPECT_FALSE(headless.ads.rewardedCompletions().releaseNext());
    EXPECT_EQ(results, (std::vector<std::string>{"net-a:skipped"}));
    // Counts requests to show a video, not completions delivered.
    EXPECT_EQ(headless.ads.count(AdCallKind::ShowRewardedVideo), 1);

    // A completion that asks for another video is held again, not run in the same release.
    ads.showRewardedVideo([&](bool, const std::string&) {
        results.push_back("first");
        ads.showRewardedVideo([&](bool, const std::string&) { results.push_back("second"); });
    });
    // Only what was waiting at the start is released. If the nested request ran too, the result
    // would be 2, and a callback that always asks again would never let the release finish.
    EXPECT_EQ(headless.ads.rewardedCompletions().releaseAll(), 1u);
    EXPECT_EQ(results.back(), "first");
    EXPECT_EQ(headless.ads.rewardedCompletions().pending(), 1u);

    // From here on callbacks are not held. The outcome is still the completed one set for "net-b"
    // above, hence "now".
    headless.ads.rewardedCompletions().setHold(false);
    ads.showRewardedVideo([&](bool completed, const std::string&) {
        results.push_back(completed ? "now" : "?");
    });
    EXPECT_EQ(results.back(), "now");  // delivered inside the call
}

TEST(HeadlessAudio, MusicSurvivesSwitchingOffAndEffectsAreDroppedWhileOff) {
    HeadlessAudio audio;
    AudioOutput& out = audio;
    out.playMusic("Music");
    out.setMusicEnabled(false);
    // Switching off only silences the music; its name is kept, so switching on resumes it without
    // another `playMusic`.
    EXPECT_EQ(audio.music(), "Music");
    EXPECT_FALSE(audio.musicAudible());
    out.setMusicEnabled(true);
    EXPECT_TRUE(audio.musicAudible());
    EXPECT_TRUE(audio.musicLooping());

    out.playOneShot("BtnClick");
    out.setEffectsEnabled(false);
    out.playOneShot("BtnClick");
    out.setEffectsEnabled(true);
    out.playOneShot("Pour", 0.5f);
    out.playOneShot("BtnClick");
    // Three clicks were asked for, but the one made while effects were off does not count.
    EXPECT_EQ(audio.oneShotCount("BtnClick"), 2);
    EXPECT_EQ(audio.oneShotCount("Missing"), 0);
    ASSERT_EQ(audio.oneShots().size(), 3u);
    EXPECT_EQ(audio.oneShots()[1].clip, "Pour");
    EXPECT_EQ(audio.oneShots()[1].volume, 0.5f);
    // Three music calls (play, off, on) and six for effects: four one-shots and two switches. The
    // getters used by the checks add nothing.
    EXPECT_EQ(audio.calls().size(), 9u);  // the dropped one-shot is still a call

    out.stopMusic();
    EXPECT_FALSE(audio.musicAudible());
    // Unlike switching off, stopping forgets the clip.
    EXPECT_EQ(audio.music(), "");
}

TEST(HeadlessRecorders, KeepTheLatestCallsAndCountThemAll) {
    // Long enough to overflow the kept list several times; the extra 7 keep the run from ending on
    // an exact multiple of the capacity.
    const int calls = 3 * static_cast<int>(RecentCalls<AudioCall>::kDefaultCapacity) + 7;
    HeadlessAudio audio;
    HeadlessServices headless;
    Log log;
    log.setEchoToStderr(false);
    CapturingSink sink(log);
    for (int i = 0; i < calls; ++i) {
        audio.playOneShot(i % 2 ? "Pour" : "BtnClick");
        headless.ads.showInterstitial();
        // The loop index is passed as the duration, so each kept call tells which round it came
        // from.
        headless.haptics.vibrate(i, -1);
        headless.share.shareText(std::to_string(i), nullptr);
        log.info("line " + std::to_string(i));
    }
    headless.ads.initialise();
    const std::size_t kept = RecentCalls<AudioCall>::kDefaultCapacity;
    EXPECT_EQ(audio.calls().size(), kept);
    EXPECT_EQ(audio.calls().total(), static_cast<std::uint64_t>(calls));
    // The kept list is shorter than the run, so these totals cannot come from counting its
    // entries.
    EXPECT_EQ(audio.oneShotCount("Pour") + audio.oneShotCount("BtnClick"), calls);
    EXPECT_EQ(headless.ads.count(AdCallKind::ShowInterstitial), calls);
    EXPECT_EQ(headless.ads.count(AdCallKind::Initialise), 1);
    EXPECT_EQ(headless.ads.calls().back().kind, AdCallKind::Initialise);
    // The oldest go first: what is kept is the end of the run, in order.
    EXPECT_EQ(headless.haptics.calls().size(), kept);
    // With a capacity of 10, for example, there would be 37 calls numbered 0 to 36, and the kept
    // ones would be 27 to 36: 37 - 10 = 27 at the front.
    EXPECT_EQ(headless.haptics.calls().front().milliseconds, calls - static_cast<int>(kept));
    EXPECT_EQ(headless.haptics.calls().back().milliseconds, calls - 1);
    EXPECT_EQ(headless.share.texts().back(), std::to_string(calls - 1));
    EXPECT_EQ(sink.lines().total(), static_cast<std::uint64_t>(calls));
    EXPECT_TRUE(sink.contains("line " + std::to_string(calls - 1)));
    // Numbers are written without leading zeros, so this text can match only the very first line.
    EXPECT_FALSE(sink.contains("line 0"));
    // Clearing resets the totals as well as the kept calls.
    headless.ads.clear();
    EXPECT_EQ(headless.ads.count(AdCallKind::ShowInterstitial), 0);
    EXPECT_TRUE(headless.ads.calls().empty());
}

}  // namespace
}  // namespace platform
