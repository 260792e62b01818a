// The one content lookup: the flag, the environment, the installed prefix, the source tree.
#include "platform/storage/content_dir.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Stands in for the real environment. The map is captured by value, so the lookup stays valid
// after the argument is gone. An unknown name gives nullopt, which differs from a variable set to
// an empty string.
EnvironmentLookup environment(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(ContentDir, TakesTheFirstPlaceThatAnswersInOrder) {
    TempDir dir;
    // An installed prefix (content beside the program) and a bare one (a build folder).
    const fs::path installed = dir / "prefix";
    // Only folders are created, never the program files, so the lookup has to work from the
    // program's path alone. The single difference between the two prefixes is share/watersort.
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "share" / "watersort");
    const fs::path bare = dir / "build";
    fs::create_directories(bare / "bin");
    const fs::path installedExe = installed / "bin" / "watersort";
    const fs::path bareExe = bare / "bin" / "watersort";

    struct Case {
        const char* what;
        std::optional<std::string> flag;
        std::map<std::string, std::string> env;
        fs::path exe;
        fs::path expected;
        ContentSource source;
    };
    // Going down the rows, the higher-ranked places drop out one by one. The test creates neither
    // "/flag" nor "/env" nor "/no/such": a flag or variable that is set wins without its folder
    // being checked, so a mistyped one is not silently replaced by other content. The installed
    // folder, in contrast, is used only if it exists, or the bare prefix would be chosen too.
    const Case cases[] = {
        {"the flag first", "/flag", {{"WATERSORT_CONTENT_DIR", "/env"}}, installedExe, "/flag", ContentSource::Flag},
        {"a missing flag folder is still the flag's", "/no/such", {}, installedExe, "/no/such", ContentSource::Flag},
        {"then the environment", std::nullopt, {{"WATERSORT_CONTENT_DIR", "/env"}}, installedExe, "/env",
         ContentSource::Environment},
        {"an empty flag and variable count as absent", "", {{"WATERSORT_CONTENT_DIR", ""}}, installedExe,
         installed / "share" / "watersort", ContentSource::Installed},
        {"then the prefix the program is installed in", std::nullopt, {}, installedExe,
         installed / "share" / "watersort", ContentSource::Installed},
        {"a program in a build folder reads the source tree", std::nullopt, {}, bareExe, sourceContentDir(),
         ContentSource::SourceTree},
        {"no program path reads the source tree", std::nullopt, {}, fs::path(), sourceContentDir(),
         ContentSource::SourceTree},
    };
    for (const Case& c : cases) {
        const ContentDir found = findContentDir(c.flag, environment(c.env), c.exe);
        // The row's description is added to the message, as the loop sets no trace of its own.
        EXPECT_EQ(found.path, c.expected) << c.what;
        EXPECT_EQ(found.source, c.source) << c.what;
    }
}

TEST(ContentDir, TheInstalledFolderIsFoundThroughTheProgramsOwnPath) {
    // Worked out from the path alone: drop the program name and bin, then add share/watersort.
    EXPECT_EQ(installedContentDir("/opt/game/bin/watersort"), fs::path("/opt/game/share/watersort"));
    // The test program runs from its build folder, which holds no installed content.
    const fs::path self = currentExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(fs::exists(self));
    // Tied to the name of the test binary; renaming the build target means changing this too.
    EXPECT_EQ(self.filename(), "platform_tests");
    EXPECT_TRUE(fs::is_directory(sourceContentDir()));
    // Here the name is a compile-time value and not the environment variable used in the cases
    // above.
    EXPECT_EQ(sourceContentDir(), fs::path(WATERSORT_CONTENT_DIR));
}

}  // namespace
}  // namespace platform
