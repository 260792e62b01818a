// The capturing sink sees every line written while attached, and nothing after.
#include "platform/services/log.h"

#include <gtest/gtest.h>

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
