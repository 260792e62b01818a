// Resources: prefix loaders, the cache, release of unused assets, and paths nothing can load.
#include <gtest/gtest.h>

#include "platform/resources/resources.h"
#include "platform/services/log.h"

namespace platform {
namespace {

// The name shows which loader made the object: the general loader stores the requested path, the
// one for "LevelPresets/Hard/" stores "hard".
struct Preset {
    std::string name;
};

struct ResourcesTest : ::testing::Test {
    // The two prefixes overlap, so a path under Hard/ matches both loaders. The general one can be
    // told to fail by the end of the path: "Missing" returns null and "Broken" throws.
    ResourcesTest() {
        log.setEchoToStderr(false);
        resources.addLoader<Preset>("LevelPresets/", [this](std::string_view path) -> std::shared_ptr<const Preset> {
            ++loads;
            if (path.ends_with("Missing")) return nullptr;
            if (path.ends_with("Broken")) throw std::runtime_error("bad preset");
            return std::make_shared<Preset>(Preset{std::string(path)});
        });
        resources.addLoader<Preset>("LevelPresets/Hard/", [](std::string_view) {
            return std::make_shared<const Preset>(Preset{"hard"});
        });
    }
    // Members are built in this order and destroyed in reverse, so the log has to stay above the
    // sink and the resources that are built on it.
    Log log;
    CapturingSink sink{log};
    Resources resources{log};
    // Runs of the general loader only; the Hard loader leaves it alone.
    int loads = 0;
};

TEST_F(ResourcesTest, LoadsOnceAndPicksTheLongestPrefix) {
    auto a = resources.load<Preset>("LevelPresets/Classic/Level 001");
    auto b = resources.load<Preset>("LevelPresets/Classic/Level 001");
    ASSERT_TRUE(a);
    // Compares pointers, so the second load must hand back the very same object and not just an
    // equal one.
    EXPECT_EQ(a, b);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(resources.load<Preset>("LevelPresets/Hard/Level 001")->name, "hard");
}

TEST_F(ResourcesTest, FailuresGiveNoneAndALogLine) {
    EXPECT_EQ(resources.load<Preset>("LevelPresets/Classic/Missing"), nullptr);
    EXPECT_TRUE(sink.contains("Resource not found=>LevelPresets/Classic/Missing"));
    EXPECT_EQ(resources.load<Preset>("LevelPresets/Classic/Broken"), nullptr);
    EXPECT_TRUE(sink.contains("Asset load exception=>bad preset"));
    EXPECT_EQ(resources.load<int>("LevelPresets/Classic/Level 001"), nullptr);  // no loader makes ints
    // Null results, exceptions and a type mismatch must leave no entry behind.
    EXPECT_EQ(resources.cachedCount(), 0);
}

TEST_F(ResourcesTest, ReleaseUnusedKeepsWhatIsStillHeld) {
    auto held = resources.load<Preset>("LevelPresets/Classic/Level 001");
    // The result is dropped at once, so only the cache still holds Level 002 when the release
    // runs.
    resources.load<Preset>("LevelPresets/Classic/Level 002");
    EXPECT_EQ(resources.releaseUnused(), 1);
    EXPECT_TRUE(resources.cached("LevelPresets/Classic/Level 001"));
    EXPECT_FALSE(resources.cached("LevelPresets/Classic/Level 002"));
    // With the last outside holder gone, the second release can drop Level 001 too.
    held.reset();
    EXPECT_EQ(resources.releaseUnused(), 1);
    EXPECT_EQ(resources.releaseRequests(), 2);
}

}  // namespace
}  // namespace platform
