// Whole-file reads, atomic replacement (old contents survive a failed write) and the data folder.
#include "platform/storage/files.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Exercises whole-file reading and atomic writing on real files in a temporary folder, then the
// choice of data folder against made-up environments. Failures are provoked for real: a size
// limit, a missing file, a forked child that may not grow a file, a folder in the target's place.
// This helper counts the direct entries of a folder, so a temporary left by a write shows up as
// one entry too many.
int entriesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(Files, WriteThenReadGivesTheSameBytes) {
    TempDir dir;
    const fs::path file = dir / "levels.json";
    EXPECT_FALSE(readTextFile(file).has_value());
    // The explicit length of 14 keeps the whole text: 5 letters, a null, 6 letters, a newline and
    // one byte that is not UTF-8. Without it the string would end at the null.
    const std::string bytes("first\0second\n\xff", 14);
    ASSERT_TRUE(writeFileAtomically(file, bytes));
    EXPECT_EQ(readTextFile(file), bytes);
    ASSERT_TRUE(writeFileAtomically(file, "replaced"));
    EXPECT_EQ(readTextFile(file), "replaced");
    ASSERT_TRUE(writeFileAtomically(file, ""));
    EXPECT_EQ(readTextFile(file), "");
    EXPECT_EQ(entriesIn(dir.path()), 1);  // no temporary left behind
}

TEST(Files, AFileOverTheLimitIsRefusedWithAReason) {
    TempDir dir;
    const fs::path file = dir / "big.json";
    ASSERT_TRUE(writeFileAtomically(file, std::string(100, ' ')));
    std::string error;
    // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100.
    EXPECT_FALSE(readTextFile(file, &error, 99).has_value());
    EXPECT_EQ(error, "larger than 99 bytes");
    EXPECT_EQ(readTextFile(file, &error, 100), std::string(100, ' '));
    EXPECT_FALSE(readTextFile(dir / "missing.json", &error).has_value());
    EXPECT_EQ(error, "cannot be read");
}

TEST(Files, FailedWriteLeavesTheOldContentsAndNoTemporary) {
    TempDir dir;
    const fs::path file = dir / "save.json";
    ASSERT_TRUE(writeFileAtomically(file, "old contents"));

    // The write runs out of room half-way: a child under a small file-size limit.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills a process that passes its file-size limit. Ignored, it lets
        // the write call fail instead, so the failure must come back as a return value.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        bool ok = writeFileAtomically(file, std::string(1 << 20, 'x'));
        // Leaves without unwinding, so the child neither runs the rest of the test nor destroys
        // its copy of the folder object. Exit code 0 means the write reported failure.
        _exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(readTextFile(file), "old contents");
    EXPECT_EQ(entriesIn(dir.path()), 1);

    // The target cannot be replaced (it is a folder), or its folder is missing.
    fs::create_directory(dir / "taken");
    EXPECT_FALSE(writeFileAtomically(dir / "taken", "x"));
    EXPECT_FALSE(writeFileAtomically(dir / "missing" / "file", "x"));
    // The two entries are save.json and the folder "taken".
    EXPECT_EQ(entriesIn(dir.path()), 2);
}

TEST(Files, DataDirectoryFollowsTheEnvironment) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        Env env;
        fs::path expected;
    };
    const Case cases[] = {
        {{{"WATERSORT_DATA_DIR", "/d"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/d"},
        {{{"WATERSORT_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/watersort"},
        {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/h"}}, "/h/.local/share/watersort"},
        {{{"HOME", "/h"}}, "/h/.local/share/watersort"},
    };
    for (const Case& c : cases) {
        // Unset and empty stay distinct here: the second case passes an empty string on, and the
        // folder must still come from the next variable.
        auto lookup = [&](const char* name) -> std::optional<std::string> {
            auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        };
        EXPECT_EQ(defaultDataDirectory(lookup), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace platform
