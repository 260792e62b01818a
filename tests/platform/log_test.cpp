// The capturing sink sees every line written while attached, and nothing after.
#include "platform/services/log.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {

TEST(Log, CapturingSinkSeesLinesWhileAttached) {
    Log log;
    log.setEchoToStderr(false);
    log.info("before");
    {
        CapturingSink sink(log);
        log.info("Asset load exception=>missing");
        log.error("Unknow filled lvl=>5");
        EXPECT_TRUE(sink.contains("exception=>"));
        EXPECT_EQ(sink.count("=>"), 2);
        EXPECT_EQ(sink.lines()[1].level, LogLevel::Error);
        EXPECT_FALSE(sink.contains("before"));
    }
    log.info("after");  // the sink is gone; nothing dangles
}

}  // namespace platform

namespace platform {

// The window's setting: stderr takes warnings and errors only; sinks still take every line.
TEST(Log, TheQuietThresholdKeepsInfoOffStderrButNotOffSinks) {
    struct Case {
        LogLevel threshold;
        std::string expectedStderr;
    };
    for (const Case& c : {Case{LogLevel::Info, "Haptics: 35 ms\nwarning: No audio device\nerror: Save broken\n"},
                          Case{LogLevel::Warning, "warning: No audio device\nerror: Save broken\n"},
                          Case{LogLevel::Error, "error: Save broken\n"}}) {
        Log log;
        log.setEchoThreshold(c.threshold);
        CapturingSink sink(log);
        testing::internal::CaptureStderr();
        log.info("Haptics: 35 ms");
        log.warning("No audio device");
        log.error("Save broken");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expectedStderr);
        ASSERT_EQ(sink.lines().size(), 3u);
        EXPECT_EQ(sink.lines()[0].level, LogLevel::Info);
        EXPECT_EQ(sink.lines()[1].level, LogLevel::Warning);
        EXPECT_EQ(sink.lines()[1].text, "No audio device");
        EXPECT_EQ(sink.lines()[2].level, LogLevel::Error);
    }
}

}  // namespace platform
