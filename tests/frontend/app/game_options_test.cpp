// The command line: defaults from the environment, each option, and what is refused.
#include "frontend/app/game_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace frontend {
namespace {

// Feeds parseOptions made-up argument lists and variables, then checks the returned options, the
// error text and the log threshold that stderrThreshold derives from them. The help text is
// checked too, against the option and command words and against the widget names in the shipped
// layouts, which are read from disk. The lookup built here holds its own copy of the map, so a
// test may pass a temporary. A name that is not in the map comes back as nullopt, which stands for
// an unset variable rather than an empty one.
platform::EnvironmentLookup environment(std::map<std::string, std::string> vars) {
    return [vars](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
}

TEST(GameOptions, DefaultsComeFromTheEnvironment) {
    std::string error;
    const auto options = parseOptions({}, environment({{"WATERSORT_DATA_DIR", "/d"}, {"WATERSORT_CONTENT_DIR", "/c"}}), error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->contentDir, "/c");
    EXPECT_FALSE(options->headless);
    // With neither WATERSORT variable set, the data directory is built from HOME: "/home/p"
    // becomes "/home/p/.local/share/watersort". The content directory falls back to the
    // WATERSORT_CONTENT_DIR macro, a compiled-in path that shares its name with the variable.
    const auto bare = parseOptions({}, environment({{"HOME", "/home/p"}}), error);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->dataDir, "/home/p/.local/share/watersort");
    EXPECT_EQ(bare->contentDir, WATERSORT_CONTENT_DIR);
}

TEST(GameOptions, FlagsOverrideAndAScriptMeansHeadless) {
    std::string error;
    // The flag's /x has to win over the variable's /d. The lone "-" must be taken as the value of
    // --script although it starts like an option, and headless has to follow from it, as
    // --headless is not given.
    const auto options = parseOptions({"--data-dir", "/x", "--content", "/y", "--script", "-"},
                                      environment({{"WATERSORT_DATA_DIR", "/d"}}), error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataDir, "/x");
    EXPECT_EQ(options->contentDir, "/y");
    EXPECT_EQ(options->script, "-");
    EXPECT_TRUE(options->headless);
    EXPECT_FALSE(options->noLock);
    EXPECT_TRUE(parseOptions({"--no-lock"}, environment({}), error)->noLock);
}

TEST(GameOptions, AWindowIsQuietUnlessVerboseAndAScriptSeesEveryLine) {
    struct Case {
        std::vector<std::string> args;
        bool verbose;
        platform::LogLevel threshold;
    };
    // Either cause alone lowers the threshold to Info: --verbose in a window, or running headless,
    // which must leave the verbose flag itself false.
    for (const Case& c : {Case{{}, false, platform::LogLevel::Warning}, Case{{"--verbose"}, true, platform::LogLevel::Info},
                          Case{{"--headless"}, false, platform::LogLevel::Info},
                          Case{{"--script", "-", "--verbose"}, true, platform::LogLevel::Info}}) {
        std::string error;
        const auto options = parseOptions(c.args, environment({}), error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->verbose, c.verbose);
        EXPECT_EQ(stderrThreshold(*options), c.threshold);
    }
}

TEST(GameOptions, RefusesWhatItCannotRun) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty value counts as a missing one, so --script followed by "" is refused in the same
    // words as a --data-dir that ends the list.
    for (const Case& c : {Case{{"--bogus"}, "unknown option --bogus"}, Case{{"--data-dir"}, "--data-dir needs a value"},
                          Case{{"--script", ""}, "--script needs a value"}}) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, environment({}), error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(GameOptions, HelpNamesEveryOptionAndCommand) {
    const std::string help = usageText();
    // The commands are searched with both quotes, so "tap" cannot be satisfied by the longer
    // "tapTube".
    for (const char* word : {"--data-dir", "--content", "--headless", "--script", "--verbose", "--no-lock", "--help", "\"screen\"", "\"tap\"",
                             "\"tapTube\"", "\"wheel\"", "\"press\"", "\"waitFrames\"", "\"waitSeconds\"", "\"moveClock\"",
                             "\"setPref\"", "\"restartLevel\"", "\"dump\"", "\"screenshot\"", "\"quit\"",
                             "IsTutorialPlayed", "Exit codes"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    // The input is empty: asking for help has to print the text and return without any command to
    // read.
    std::istringstream in;
    std::ostringstream out, err;
    AppOptions options;
    options.help = true;
    EXPECT_EQ(runGame(options, in, out, err), kExitOk);
    EXPECT_EQ(out.str(), help);
}

// A script is told which buttons lead on after a level: each must be a widget of the shipped
// layouts, and the help must not describe the game before it had panels.
TEST(GameOptions, TheButtonsTheHelpNamesAreTheShippedOnes) {
    std::set<std::string> shipped;
    // The pattern runs over the raw text, so a "name" field at any depth of a layout counts.
    const std::regex nameField(R"re("name"\s*:\s*"([A-Za-z0-9_]+)")re");
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(WATERSORT_CONTENT_DIR) / "ui")) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        // The iterators below point into this string, so it has to be a named object that outlives
        // them.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), nameField), end; it != end; ++it) shipped.insert((*it)[1]);
    }
    ASSERT_FALSE(shipped.empty());
    const std::string help = usageText();
    // What comes after a level is told in its own part; its quoted words are widgets and events.
    const size_t from = help.find("After a level:"), to = help.find("Exit codes");
    // If the heading is not found, from is npos, the largest size_t, and the test stops here
    // before substr would throw.
    ASSERT_LT(from, to);
    const std::string part = help.substr(from, to - from);
    // An event or other plain word newly quoted in that part of the help has to be added here, or
    // it is looked up as a widget and fails.
    const std::set<std::string> notWidgets = {"panels", "won", "lost", "noMoreMoves", "coinsSent"};
    const std::regex quoted(R"re("([A-Za-z0-9_]+)")re");
    std::set<std::string> named;
    for (std::sregex_iterator it(part.begin(), part.end(), quoted), end; it != end; ++it)
        if (!notWidgets.count((*it)[1])) named.insert((*it)[1]);
    for (const char* name : {"wpNextBtn", "wpClaimBtn", "wpHomeBtn", "loseRetryBtn", "loseSkipBtn"})
        EXPECT_TRUE(named.count(name)) << name << " is how a script gets past a level";
    for (const std::string& name : named) EXPECT_TRUE(shipped.count(name)) << name << " is in no layout";
    EXPECT_EQ(help.find("Until the game flow has its panels"), std::string::npos);
}

}  // namespace
}  // namespace frontend
