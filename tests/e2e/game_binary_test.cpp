// The built game, driven like a bot would: headless scripts in, JSON dumps and error lines out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_run.h"
#include "screenshot_pixels.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

using e2e::GameRun;
using e2e::readAll;

// All runs of one test share its data folder, so a second run() acts as a restart that finds what
// the first stored. Tests rely on this both to prepare a state and to check that progress was
// kept.
class GameBinary : public e2e::ScratchTest {
protected:
    GameBinary() : ScratchTest("watersort-e2e-") {}

    fs::path dataDir() const { return dir_ / "data"; }

    // A copy of the shipped content folder, to change one file of.
    fs::path copyContent() const {
        // The copy is made without an overwrite option, so a second call in the same test would
        // throw on the files already there.
        const fs::path copy = dir_ / "content";
        fs::copy(WATERSORT_CONTENT_DIR, copy, fs::copy_options::recursive);
        return copy;
    }

    // Runs the binary on the script, on this test's data folder unless `extraArgs` names one.
    GameRun run(const std::vector<std::string>& script, const std::string& extraArgs = "") {
        // The folder is added only when the caller names none, so the flag is not given twice. The
        // quotes keep a path with spaces in one piece.
        const std::string dataArg = extraArgs.find("--data-dir") == std::string::npos
                                        ? "--data-dir '" + dataDir().string() + "'"
                                        : std::string();
        return e2e::runGame(dir_, script, dataArg + " " + extraArgs);
    }
};

// One list per tube, in tube order, its last entry the top portion. Comparing two results compares
// the whole board.
std::vector<std::vector<int>> tubeColors(const Json& dump) {
    std::vector<std::vector<int>> tubes;
    for (const Json& tube : dump["tubes"]) tubes.push_back(tube["colors"].get<std::vector<int>>());
    return tubes;
}

// The stored solution of a level of the shipped Classic list.
std::vector<std::pair<int, int>> storedSolution(const std::string& levelName) {
    const Json levels = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Classic.json"));
    // Levels are matched by their name in the file, not by position, and each pair is the tube
    // poured from and the tube poured into.
    for (const Json& level : levels["levels"])
        if (level["name"] == levelName) return level["solution"].get<std::vector<std::pair<int, int>>>();
    // An unknown name gives an empty list, so callers assert that it isn't empty; otherwise a test
    // could pass without a single pour.
    return {};
}

// The script dumps once before the first pour and once after each, so dumps[i] is the board after
// pour i. Two more dumps follow, one when the coins land and one in the next level.
TEST_F(GameBinary, SolvesTheFirstLevelByTapsAndTheNextLevelFollows) {
    const auto solution = storedSolution("Level 001");
    ASSERT_FALSE(solution.empty());
    // The game has already started when a script runs, so the level is restarted for the stored
    // tutorial flag to take effect.
    std::vector<std::string> script = {R"({"setPref": {"IsTutorialPlayed": 1}})", R"({"restartLevel": true})",
                                       R"({"dump": {}})"};
    // A pour is two taps: the first picks the sender, the second the receiver.
    for (const auto& [from, to] : solution) {
        script.push_back(R"({"tapTube": )" + std::to_string(from) + "}");
        script.push_back(R"({"tapTube": )" + std::to_string(to) + "}");
        // The board at rest comes before the pause that leads on: the last dump shows the won board.
        script.push_back(R"({"waitUntilRest": 5})");
        script.push_back(R"({"dump": {}})");
    }
    // The won panel fills; Next flies the coins in and fades to the next level.
    script.push_back(R"({"waitSeconds": 4})");
    script.push_back(R"({"press": "wpNextBtn"})");
    script.push_back(R"({"waitForEvent": "coinsSent"})");
    // This dump follows the event at once, while the won panel is still there to read its counter
    // from; after the wait the next level has replaced it.
    script.push_back(R"({"dump": {"prefs": ["Currency_1"]}})");
    script.push_back(R"({"waitSeconds": 3})");
    script.push_back(R"({"dump": {"prefs": ["CurrLvlNum", "Mode_1_LvlUnlocked", "Currency_1"]}})");
    const GameRun result = run(script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // One start, one per pour and the two after the win. For a solution of 3 pours that is 6
    // dumps: 0 the start, 1 to 3 the pours, 4 the landed coins, 5 the next level.
    ASSERT_EQ(result.dumps.size(), solution.size() + 3) << result.out << result.err;
    ASSERT_EQ(result.events.size(), 2u) << result.out;
    EXPECT_EQ(result.events[0], Json::parse(R"({"event": "won", "mode": 1, "level": 1})"));
    EXPECT_EQ(result.events[1]["event"], "coinsSent");

    const Json& start = result.dumps.front();
    EXPECT_EQ(start["level"]["number"], 1);
    EXPECT_EQ(start["level"]["tutorial"], false);
    EXPECT_TRUE(start["isGameplaying"].get<bool>());

    // Every pour moved liquid and left the board still.
    for (size_t i = 1; i <= solution.size(); ++i) {
        // A pour the game refused would leave the colours as they were, so comparing neighbouring
        // dumps checks each stored move by itself.
        EXPECT_NE(tubeColors(result.dumps[i]), tubeColors(result.dumps[i - 1])) << "pour " << i << " changed nothing";
        for (const Json& tube : result.dumps[i]["tubes"]) EXPECT_EQ(tube["stage"], "Idle") << "after pour " << i;
    }
    // The dump after the last pour was taken at rest but before any pause, so it still holds the
    // won board.
    const Json& won = result.dumps[solution.size()];
    EXPECT_FALSE(won["isGameplaying"].get<bool>());
    EXPECT_GE(won["level"]["colorsSorted"].get<int>(), won["level"]["colorsToSort"].get<int>());
    // A won board has only empty tubes and tubes of four portions in a single colour.
    for (const auto& colors : tubeColors(won)) {
        if (colors.empty()) continue;
        EXPECT_EQ(colors.size(), 4u);
        EXPECT_EQ(std::count(colors.begin(), colors.end(), colors.front()), 4);
    }

    const Json& next = result.dumps.back();
    EXPECT_TRUE(next["isGameplaying"].get<bool>());
    EXPECT_EQ(next["level"]["number"], 2);
    EXPECT_NE(tubeColors(next), tubeColors(start));
    EXPECT_EQ(next["prefs"]["CurrLvlNum"], 2);
    EXPECT_EQ(next["prefs"]["Mode_1_LvlUnlocked"], 2);
    // Three stars on a first win pay 150 coins; once they have flown in, the won panel's
    // counter shows what is stored.
    const Json& landed = result.dumps[solution.size() + 1];
    EXPECT_EQ(landed["prefs"]["Currency_1"], 150.0);
    // If the widget is missing from the dump the text stays empty and the comparison below fails.
    std::string counter;
    for (const Json& widget : landed["widgets"])
        if (widget["name"] == "wpCoinText") counter = widget["text"];
    EXPECT_EQ(counter, "150") << "the won panel's coin counter";

    // The progress is on disk: the next start plays level 2.
    const GameRun again = run({R"({"dump": {}})"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    ASSERT_EQ(again.dumps.size(), 1u);
    EXPECT_EQ(again.dumps[0]["level"]["number"], 2);
    EXPECT_EQ(tubeColors(again.dumps[0]), tubeColors(next));
}

// Nothing is stored beforehand, so the fresh data folder itself makes this a first run.
TEST_F(GameBinary, AFirstRunPlaysTheTutorial) {
    // The tutorial's one pour: the left tube into the right one; then level 1 follows.
    const GameRun result = run({R"({"dump": {"prefs": ["IsTutorialPlayed"]}})", R"({"tapTube": 0})",
                                R"({"tapTube": 1})", R"({"waitUntilRest": 5})", R"({"waitSeconds": 2})",
                                R"({"dump": {"prefs": ["IsTutorialPlayed"]}})"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 2u);
    EXPECT_EQ(result.dumps[0]["level"]["tutorial"], true);
    EXPECT_TRUE(result.dumps[0]["isGameplaying"].get<bool>());
    // Null means that the flag was never written, which is different from a stored 0; it becomes 1
    // once the tutorial's pour is done.
    EXPECT_TRUE(result.dumps[0]["prefs"]["IsTutorialPlayed"].is_null());
    EXPECT_EQ(result.dumps[0]["panels"], Json::array()) << "no gameplay panel over the tutorial";
    EXPECT_TRUE(fs::exists(dataDir() / "player-data.sqlite"));
    const Json& after = result.dumps[1];
    EXPECT_EQ(after["level"]["tutorial"], false);
    EXPECT_EQ(after["level"]["number"], 1);
    EXPECT_EQ(after["prefs"]["IsTutorialPlayed"], 1);
    EXPECT_EQ(after["panels"], Json::array({"gameplayB"}));
}

// Six bad lines come before one good one. The dump shows that the script went on past them, while
// the exit code still tells a bot that something was wrong.
TEST_F(GameBinary, BadScriptLinesAreReportedAndTheRestRuns) {
    const GameRun result = run({
        "this is not json",
        R"({"press": "NoSuchWidget"})",
        R"({"warp": 9})",
        R"({"tapTube": 99})",
        R"({"tap": "middle"})",
        R"({"wheel": {"x": 10, "y": 10, "dz": 1}})",
        R"({"dump": {}})",
    });
    EXPECT_EQ(result.exitCode, 1) << "a script with bad lines is a bad script";
    EXPECT_EQ(result.dumps.size(), 1u) << result.out;
    const std::string expected[] = {
        "script line 1: not a JSON object with a command: ",
        "script line 2: press: no active widget named NoSuchWidget; the line: {\"press\": \"NoSuchWidget\"}",
        "script line 3: unknown command \"warp\"",
        "script line 4: tapTube wants a tube index below",
        "script line 5: tap wants [x, y]",
        "script line 6: wheel wants {\"x\", \"y\"} in screen pixels and \"dy\" and/or \"dx\"",
    };
    // Each message is looked for as a part of the error output, so text around it may differ. The
    // line numbers in the messages count from 1.
    for (const std::string& line : expected) EXPECT_NE(result.err.find(line), std::string::npos) << line << "\n" << result.err;
}

TEST_F(GameBinary, MalformedArgumentsAndOversizedLinesAreSkippedWithoutEndingTheRun) {
    // 2 << 20 is 2 MB of x, twice what a line may have.
    const std::string longLine = R"({"press": ")" + std::string(2 << 20, 'x') + R"("})";
    // Each line is well-formed JSON, so what is tested is the limits and the argument types. The
    // 100,000 brackets are balanced and fail on depth alone.
    const GameRun result = run({
        R"({"dump": {"geometry": 1}})",
        R"({"setPref": {"Wide": 4294967296, "Narrow": 7}})",
        R"({"dump": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
        longLine,
        R"({"screen": [1e12, 100]})",
        R"({"restartLevel": "yes"})",
        R"({"dump": {"prefs": ["Wide", "Narrow"]}})",
    });
    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.dumps.size(), 1u) << result.out << result.err;
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits. Null shows that nothing
    // was stored for it.
    EXPECT_TRUE(result.dumps[0]["prefs"]["Wide"].is_null()) << "not wrapped to 32 bits";
    // One refused value does not cancel its command: the other field of the same setPref is still
    // stored.
    EXPECT_EQ(result.dumps[0]["prefs"]["Narrow"], 7);
    const std::string expected[] = {
        "script line 1: dump: geometry wants true or false",
        "script line 2: setPref: Wide is a whole number outside the 32-bit range",
        "script line 3: not a JSON object with a command: nested deeper than 256",
        "script line 4: not a JSON object with a command: larger than 1 MB",
        "script line 5: screen wants [width, height]",
        "script line 6: restartLevel wants true",
    };
    for (const std::string& line : expected) EXPECT_NE(result.err.find(line), std::string::npos) << line << "\n" << result.err;
    // A huge line is quoted by its start only.
    EXPECT_LT(result.err.size(), 4000u);
    // The quote is the line's first 200 characters and an ellipsis, which keeps 2 MB of input from
    // flooding the error output.
    EXPECT_NE(result.err.find(longLine.substr(0, 200) + "..."), std::string::npos);
}

// A line of a hundred thousand commands (under the 1 MB a line may have) is read whole and run
// in its order: the dump, then the quit, which ends the run before the rest.
TEST_F(GameBinary, ALineOfAHundredThousandCommandsIsReadWhole) {
    // The order of the fields is what decides: dump has to run before quit, and quit before the
    // names that follow, which are not commands the game knows.
    std::string line = R"({"dump": {}, "quit": true)";
    // Three-letter names, to stay under the line's limit.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // The index is written in base 62, lowest digit first, so the names are distinct: 0 gives
    // "aaa", 1 gives "baa" and 3844 gives "aab". Each field takes 8 characters, 800,000 in all,
    // which stays below the 1,048,576 asserted after the loop.
    for (size_t i = 0; i < 100'000; ++i)
        line += std::string(",\"") + letters[i % 62] + letters[i / 62 % 62] + letters[i / 3844] + "\":0";
    line += "}";
    ASSERT_LT(line.size(), size_t{1} << 20);
    const GameRun result = run({line, R"({"dump": {}})"});
    EXPECT_EQ(result.exitCode, 0) << result.err.substr(0, 300);
    // The second script line holds a dump too, so a single dump shows that quit ended the whole
    // script and not just its own line.
    EXPECT_EQ(result.dumps.size(), 1u);
    EXPECT_EQ(result.err.find("unknown command"), std::string::npos);
}

TEST_F(GameBinary, ALogLineThatIsNotUtf8IsDumpedWithReplacementCharacters) {
    const fs::path content = copyContent();
    // The byte 0xFF can't occur in UTF-8, and it is also not JSON. The parse error that quotes it
    // carries the bad byte into the log, and the dump must still be valid JSON.
    std::ofstream(content / "levels" / "Classic.json", std::ios::binary | std::ios::trunc) << '\xff';
    const GameRun result = run({R"({"setPref": {"IsTutorialPlayed": 1}})", R"({"restartLevel": true})", R"({"dump": {}})"},
                               "--content '" + content.string() + "'");
    EXPECT_EQ(result.exitCode, 1) << "the level could not be built";
    ASSERT_EQ(result.dumps.size(), 1u) << result.out << result.err;
    bool named = false;
    for (const Json& line : result.dumps[0]["log"]) {
        const std::string text = line.get<std::string>();
        // Both marks must be in the same log line: the message about the file and EF BF BD, the
        // UTF-8 form of the replacement character U+FFFD.
        if (text.find("Classic.json: not JSON") != std::string::npos)
            named = named || text.find("\xEF\xBF\xBD") != std::string::npos;
    }
    EXPECT_TRUE(named) << result.dumps[0]["log"].dump();
}

TEST_F(GameBinary, TheGameplayPanelComesFromTheContentFolderGiven) {
    const fs::path content = copyContent();
    const fs::path layoutFile = content / "ui" / "GamePlay.json";
    Json layout = Json::parse(readAll(layoutFile));
    // Checking the shipped name first makes sure that the changed name below is really a change,
    // so seeing it in the dump proves which folder was read.
    ASSERT_EQ(layout["name"], "gameplayB");
    layout["name"] = "gameplayFromTheCopy";
    std::ofstream(layoutFile, std::ios::trunc) << layout.dump(1);
    const GameRun result = run({R"({"setPref": {"IsTutorialPlayed": 1}})", R"({"restartLevel": true})", R"({"dump": {}})"},
                               "--content '" + content.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 1u) << result.out << result.err;
    EXPECT_EQ(result.dumps[0]["panels"], Json::array({"gameplayFromTheCopy"}));
}

TEST_F(GameBinary, ADataDirectoryThatCannotBeCreatedIsAClearError) {
    const fs::path file = dir_ / "plain-file";
    std::ofstream(file) << "x";
    // A folder can't be made beneath a plain file, so creation fails whatever rights the test runs
    // with.
    const GameRun result = run({R"({"dump": {}})"}, "--data-dir '" + (file / "data").string() + "'");
    // This failure exits with 2, apart from the 1 that a bad script gives, and comes before any
    // script line runs.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("cannot create the data directory"), std::string::npos) << result.err;
    EXPECT_TRUE(result.dumps.empty());
}

// Opening a folder as a file can succeed on some platforms and fail only on reading, so the
// message has to name the cause.
TEST_F(GameBinary, AScriptThatIsAFolderIsAClearErrorNotACrash) {
    const fs::path folder = dir_ / "scripts";
    fs::create_directories(folder);
    const GameRun result = run({}, "--script '" + folder.string() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("cannot read the script " + folder.string() + ": it is a folder"), std::string::npos)
        << result.err;
}

TEST_F(GameBinary, ScreenshotsAreWrittenWithoutADisplay) {
    const fs::path png = dir_ / "shot.png";
    // The size is set to one other than the 540 x 1170 seen in the other tests, so the header
    // check can't pass on a default.
    const GameRun result = run({R"({"screen": [270, 585]})", R"({"screenshot": ")" + png.string() + R"("})"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_TRUE(fs::exists(png));
    const std::string bytes = readAll(png);
    // The signature takes 8 bytes and the header chunk's length and type 8 more, so width starts
    // at 16, height at 20, and both need 24 bytes.
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The header's size is the screen's.
    const auto be32 = [&](size_t at) {
        // PNG stores numbers high byte first. The casts matter where char is signed, since a byte
        // of 0x80 or more would otherwise turn negative and spoil the sum. A width of 270 arrives
        // as 0, 0, 1, 14: 256 + 14.
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), 270);
    EXPECT_EQ(be32(20), 585);
}

// The liquid colours as the game draws them, by colour number.
std::array<int, 3> liquidColor(int number) {
    const Json look = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "board.json"));
    // Colour numbers start at 1 and the list at 0. A number of 0 must not be passed, as it would
    // wrap to a huge index.
    const std::string hex = look["liquids"][static_cast<size_t>(number - 1)]["water"];
    // The text has one leading character and then two hex digits per channel: "#3080ff" gives 48,
    // 128 and 255.
    return {std::stoi(hex.substr(1, 2), nullptr, 16), std::stoi(hex.substr(3, 2), nullptr, 16),
            std::stoi(hex.substr(5, 2), nullptr, 16)};
}

// Shading lightens and darkens the liquid a little; another colour or the glass is far off.
bool looksLike(std::array<int, 3> pixel, std::array<int, 3> color) {
    // The distance is the sum of the three channel differences, from 0 to 765. A shade 30 darker
    // in each channel is 90 away and passes; one 60 darker is 180 away and does not.
    int distance = 0;
    for (int i = 0; i < 3; ++i) distance += std::abs(pixel[i] - color[i]);
    return distance < 150;
}

// The first Classic level whose stored solution opens with a pour of three portions into an
// empty tube (a pour long enough to be caught mid-stream), and that pour.
std::pair<int, std::pair<int, int>> firstLongOpeningPour() {
    // The level is searched for, not fixed by number, so the test keeps working when the shipped
    // levels are reordered.
    const Json levels = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Classic.json"));
    for (size_t n = 0; n < levels["levels"].size(); ++n) {
        const Json& level = levels["levels"][n];
        const auto pour = level["solution"].at(0).get<std::pair<int, int>>();
        const std::vector<int> sender = level["tubes"].at(static_cast<size_t>(pour.first));
        int run = 0;
        // Portions are counted down from the top, the list's end, while they match the top one: a
        // sender of [1,2,2,2] gives 3. An empty sender ends the loop before back() is read.
        for (auto it = sender.rbegin(); it != sender.rend() && *it == sender.back(); ++it) ++run;
        // Level numbers start at 1, hence the added one.
        if (run == 3 && level["tubes"].at(static_cast<size_t>(pour.second)).empty()) return {static_cast<int>(n) + 1, pour};
    }
    // Level 0 doesn't exist and so stands for "none found"; the caller asserts on it.
    return {0, {0, 0}};
}

// The picture is checked against geometry the game itself reports: the dump says where the tubes,
// the surface and the stream are, and the pixels must agree.
TEST_F(GameBinary, AMidPourScreenshotShowsTheTiltedSenderALevelSurfaceAndTheStream) {
    const auto [number, pour] = firstLongOpeningPour();
    ASSERT_GT(number, 0);
    const auto [from, to] = pour;
    const fs::path shot = dir_ / "mid-pour.png";
    const std::string level = std::to_string(number);
    // About two thirds of a second in: the sender has arrived and the liquid is running.
    const GameRun result = run({R"({"setPref": {"IsTutorialPlayed": 1, "CurrLvlNum": )" + level +
                                    R"(, "Mode_1_LvlUnlocked": )" + level + "}}",
                                R"({"restartLevel": true})",
                                R"({"dump": {}})", R"({"tapTube": )" + std::to_string(from) + "}",
                                R"({"tapTube": )" + std::to_string(to) + "}", R"({"waitFrames": 40})",
                                R"({"screenshot": ")" + shot.string() + R"("})", R"({"dump": {"geometry": true}})"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 2u) << result.out << result.err;
    // The colours come from the dump before the pour, where the sender's last entry is the portion
    // about to flow.
    const std::vector<int> senderColors = result.dumps[0]["tubes"][static_cast<size_t>(from)]["colors"];
    const std::array<int, 3> liquid = liquidColor(senderColors.back());
    const Json& sender = result.dumps[1]["tubes"][static_cast<size_t>(from)]["screen"];
    const Json& receiver = result.dumps[1]["tubes"][static_cast<size_t>(to)]["screen"];
    const e2e::Pixels image = e2e::readScreenshot(shot.string());
    // The size is asserted because the positions in the dump are used directly as pixel positions
    // in this image.
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 1170);

    // The sender is tilted, its mouth at the receiver's.
    EXPECT_GT(std::abs(sender["angle"].get<double>()), 30.0);
    const double mouthGap = std::hypot(sender["mouth"][0].get<double>() - receiver["mouth"][0].get<double>(),
                                       sender["mouth"][1].get<double>() - receiver["mouth"][1].get<double>());
    EXPECT_LT(mouthGap, 45.0);

    // Inside the tilted tube the liquid's top is one horizontal line: liquid just under it all
    // along, none just over it.
    ASSERT_TRUE(sender.contains("surface")) << sender.dump();
    // The surface is given as its left and right end. Only the left end's y is used, and sampling
    // along the whole width at that height is what shows the surface to be level.
    const double left = sender["surface"][0][0], right = sender["surface"][1][0], y = sender["surface"][0][1];
    int under = 0, over = 0, samples = 0;
    // The middle of the line: at its ends the glass walls meet it at a slant.
    const double margin = 0.15 * (right - left);
    // After 15% is cut off each end, eight steps give nine samples: from 100 to 200 they run from
    // 115 to 185 in steps of 8.75. The 0.01 absorbs rounding, and the check below still accepts 8
    // if the last one is lost.
    for (double x = left + margin; x <= right - margin + 0.01; x += (right - left - 2 * margin) / 8, ++samples) {
        // Screen y grows downwards, so adding goes into the liquid and subtracting goes above it.
        under += looksLike(image.at(x, y + 9), liquid) ? 1 : 0;  // under the foam band
        over += looksLike(image.at(x, y - 5), liquid) ? 1 : 0;
    }
    EXPECT_GE(samples, 8);
    EXPECT_EQ(under, samples) << "liquid under the surface line";
    EXPECT_EQ(over, 0) << "no liquid above it";

    // The stream falls from the lip to the receiver's surface in the liquid's colour.
    ASSERT_TRUE(receiver.contains("stream")) << receiver.dump();
    const double sx = receiver["stream"]["top"][0], top = receiver["stream"]["top"][1],
                 bottom = receiver["stream"]["bottom"][1];
    // A very short stream would leave the loop below few or no points to test. At 100 pixels it
    // samples at 30, 42, 54, 66, 78 and 90, stopping 6 short of the surface it lands on.
    ASSERT_GT(bottom - top, 20.0);
    // Below the sender's own glass, down into the receiver.
    for (double sy = top + 0.3 * (bottom - top); sy < bottom - 6; sy += 0.12 * (bottom - top))
        EXPECT_TRUE(looksLike(image.at(sx, sy), liquid)) << "stream at y " << sy;
}

}  // namespace

namespace {

bool hasPanel(const Json& dump, const std::string& name) {
    for (const Json& panel : dump["panels"])
        if (panel == name) return true;
    return false;
}

// The clock runs out without a tap, then the lose panel's button must give back the same level
// with a full clock.
TEST_F(GameBinary, ATimedLevelRunsOutAndRetryBuildsTheSameLevelAgain) {
    // The level's reference time, from the shipped file; the limit is four times it.
    const Json timed = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Timed.json"));
    const double reference = timed["levels"][0]["minTimeToSort"];
    // The wait is the whole limit plus 6 seconds for the panel to open. With a reference of 30 s
    // the limit is 120 and the wait 126.
    const GameRun result = run({R"({"setPref": {"IsTutorialPlayed": 1, "CurrModeNum": 2}})", R"({"restartLevel": true})",
                                R"({"dump": {}})", R"({"waitSeconds": )" + std::to_string(4 * reference + 6) + "}", R"({"dump": {}})",
                                R"({"press": "loseRetryBtn"})", R"({"waitSeconds": 2.5})", R"({"dump": {}})"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 3u) << result.out;
    const Json& start = result.dumps[0];
    EXPECT_EQ(start["level"]["mode"], 2);
    EXPECT_NEAR(start["play"]["timeLeft"].get<double>(), 4 * reference, 0.1) << "four times the level's " << reference << " s";

    const Json& lost = result.dumps[1];
    EXPECT_FALSE(lost["isGameplaying"].get<bool>());
    EXPECT_TRUE(hasPanel(lost, "losePanel")) << lost["panels"].dump();
    ASSERT_EQ(result.events.size(), 1u) << result.out;
    EXPECT_EQ(result.events[0]["event"], "lost");

    const Json& again = result.dumps[2];
    EXPECT_TRUE(again["isGameplaying"].get<bool>());
    EXPECT_FALSE(hasPanel(again, "losePanel"));
    // The whole level entry is compared, so mode, number and sort counts must all match, not the
    // number alone.
    EXPECT_EQ(again["level"], start["level"]);
    EXPECT_EQ(tubeColors(again), tubeColors(start));
    // The retry is dumped 2.5 seconds after the press, so up to that much may have run off; 3
    // leaves a small margin.
    EXPECT_GT(again["play"]["timeLeft"].get<double>(), 4 * reference - 3) << "the clock starts again";
}

TEST_F(GameBinary, ADeadEndShowsTheNoMoreMovesPanelWhoseTubeButtonAddsATube) {
    // Level 1 of a content copy dead-ends after its first pour.
    const fs::path content = copyContent();
    const fs::path levelsFile = content / "levels" / "Classic.json";
    Json levels = Json::parse(readAll(levelsFile));
    // Tube 1 pours its top 3 into the empty tube 3, which leaves tops of 2, 1, 2 and 3. Tubes 0
    // and 2 are full, and no other tube has a 1 or a 3 on top for the two with room, so no move
    // remains. Each colour still has four portions.
    levels["levels"][0]["tubes"] = Json::parse("[[2,2,1,2],[1,3,1,3],[3,3,1,2],[]]");
    levels["levels"][0]["tubesToSort"] = 3;
    // The shipped solution belongs to the old tubes and no longer fits them.
    levels["levels"][0].erase("solution");
    std::ofstream(levelsFile, std::ios::trunc) << levels.dump();
    // One spare tube is put in stock, so the panel's button has something to spend. The panel
    // needs time to open after the board comes to rest, hence the second wait.
    const GameRun result = run({R"({"setPref": {"IsTutorialPlayed": 1, "EmptyTubes": 1}})", R"({"restartLevel": true})",
                                R"({"tapTube": 1})", R"({"tapTube": 3})", R"({"waitUntilRest": 5})",
                                R"({"waitSeconds": 2.5})", R"({"dump": {}})", R"({"press": "nmmXtraTubeBtn"})",
                                R"({"waitUntilRest": 5})", R"({"dump": {"prefs": ["EmptyTubes"]}})"},
                               "--content '" + content.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 2u) << result.out;
    ASSERT_EQ(result.events.size(), 1u) << result.out;
    EXPECT_EQ(result.events[0]["event"], "noMoreMoves");
    // A button that is not in the dump counts as not shown, so one check covers a closed panel and
    // a disabled button.
    const auto nmmShown = [](const Json& dump) {
        for (const Json& widget : dump["widgets"])
            if (widget["name"] == "nmmXtraTubeBtn") return widget["interactable"].get<bool>();
        return false;
    };
    EXPECT_TRUE(nmmShown(result.dumps[0]));
    EXPECT_EQ(result.dumps[0]["tubes"].size(), 4u);
    const Json& after = result.dumps[1];
    EXPECT_FALSE(nmmShown(after));
    // The added tube comes last, at index 4, and is empty. The stock goes from 1 to 0 and play
    // goes on in the same level.
    EXPECT_EQ(after["tubes"].size(), 5u);
    EXPECT_EQ(after["tubes"][4]["colors"], Json::array());
    EXPECT_EQ(after["prefs"]["EmptyTubes"], 0);
    EXPECT_TRUE(after["isGameplaying"].get<bool>());
}

}  // namespace

namespace {

// The stored solution of a level of a shipped mode.
std::vector<std::pair<int, int>> solutionOf(const std::string& mode, int number) {
    const Json levels = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / (mode + ".json")));
    // The number counts from 1. A level past the end makes at() throw, which fails the test
    // instead of reading out of range.
    return levels["levels"].at(static_cast<size_t>(number - 1))["solution"].get<std::vector<std::pair<int, int>>>();
}

// The walk goes from the menu through settings and mode choice into a level, wins it and returns
// home; a last run checks what was kept.
TEST_F(GameBinary, TheMenuLeadsToATimedLevelAndHomeLeadsBackWithTheNextReady) {
    // Thirty Classic levels won with three stars open Timed; Timed stands at level 3.
    Json stars = Json::object();
    // The stars are one pref for each level, so thirty of them at 3 are written to make up the
    // ninety.
    for (int n = 1; n <= 30; ++n) stars["Mode_1_Lvl_" + std::to_string(n) + "_Stars"] = 3;
    // This is a run of its own because the state must be on disk before the game starts; the
    // script below begins on the menu of the next start.
    const GameRun setup = run({R"({"setPref": {"IsTutorialPlayed": 1, "Mode_1_LvlUnlocked": 31, "Mode_2_LvlUnlocked": 3, "ModeNotif": 2}})",
                               Json{{"setPref", stars}}.dump()});
    ASSERT_EQ(setup.exitCode, 0) << setup.err;
    // The next start opens on the menu; Play and the menu's buttons wait a second after a load.
    std::vector<std::string> script = {
        R"({"waitSeconds": 1.2})",
        R"({"dump": {}})",
        R"({"press": "privacyAcceptBtn"})",
        R"({"press": "mmSettingsBtn"})",
        R"({"press": "audioToggleBtn"})",
        R"({"press": "stCloseBtn"})",
        R"({"press": "mmModesBtn"})",
        R"({"press": "timeLvlBtn"})",
        R"({"press": "pageBtn_1"})",
        R"({"press": "lvlBtn_3"})",
        R"({"waitSeconds": 2})",
        R"({"dump": {}})",
    };
    // The level's own solution is played, so the win comes through real pours and unlocks the next
    // level the usual way.
    for (const auto& [from, to] : solutionOf("Timed", 3)) {
        script.push_back(R"({"tapTube": )" + std::to_string(from) + "}");
        script.push_back(R"({"tapTube": )" + std::to_string(to) + "}");
        script.push_back(R"({"waitUntilRest": 5})");
    }
    script.push_back(R"({"waitSeconds": 4})");
    script.push_back(R"({"press": "wpHomeBtn"})");
    script.push_back(R"({"waitSeconds": 2})");
    script.push_back(R"({"dump": {"prefs": ["CurrModeNum", "CurrLvlNum", "Mode_2_LvlUnlocked", "Audio"]}})");
    const GameRun result = run(script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The dumps are the menu on opening, the level in play and the menu after the win.
    ASSERT_EQ(result.dumps.size(), 3u) << result.out;

    EXPECT_TRUE(hasPanel(result.dumps[0], "mainPanel")) << "the game opens on its menu";
    EXPECT_FALSE(result.dumps[0]["isGameplaying"].get<bool>());
    const Json& playing = result.dumps[1];
    EXPECT_EQ(playing["level"]["mode"], 2);
    EXPECT_EQ(playing["level"]["number"], 3);
    EXPECT_TRUE(playing["isGameplaying"].get<bool>());
    EXPECT_FALSE(hasPanel(playing, "mainPanel"));

    const Json& home = result.dumps[2];
    EXPECT_TRUE(hasPanel(home, "mainPanel")) << home["panels"].dump();
    EXPECT_FALSE(home["isGameplaying"].get<bool>());
    // The level behind the menu is already number 4 in the same mode: winning 3 moved the current
    // level on, and going home did not fall back to Classic.
    EXPECT_EQ(home["level"]["mode"], 2);
    EXPECT_EQ(home["level"]["number"], 4) << "the next Timed level waits behind the menu";
    EXPECT_EQ(home["prefs"]["Mode_2_LvlUnlocked"], 4);

    // A restart keeps the settings and the mode.
    const GameRun again = run({R"({"dump": {"prefs": ["Audio", "CurrModeNum"]}})"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The audio toggle was pressed once in the earlier run, which stored 0.
    EXPECT_EQ(again.dumps[0]["prefs"]["Audio"], 0);
    EXPECT_EQ(again.dumps[0]["prefs"]["CurrModeNum"], 2);
    EXPECT_EQ(again.dumps[0]["level"]["mode"], 2);
    EXPECT_EQ(again.dumps[0]["level"]["number"], 4);
}

// The screen rect (from the top-left) of a widget in a dump.
std::optional<std::vector<double>> widgetRect(const Json& dump, const std::string& name) {
    // The rect is left, top, width and height. A widget that isn't listed gives nullopt, so a
    // closed panel can be told from a widget at 0.
    for (const Json& widget : dump["widgets"])
        if (widget["name"] == name) return widget["rect"].get<std::vector<double>>();
    return std::nullopt;
}

// Level 101 is unlocked so that the grid is long and opens scrolled down, which leaves room to
// move in both directions.
TEST_F(GameBinary, TheWheelScrollsTheLevelGridAPlayerOpened) {
    const GameRun setup = run({R"({"setPref": {"IsTutorialPlayed": 1, "Mode_1_LvlUnlocked": 101}})"});
    ASSERT_EQ(setup.exitCode, 0) << setup.err;
    // The grid scrolls to level 101 in a second; the wheel then turns over its middle, a notch
    // back up and then a notch and a half down.
    const GameRun result = run({R"({"waitSeconds": 1.2})", R"({"press": "privacyAcceptBtn"})",
                                R"({"press": "mmModesBtn"})", R"({"press": "classicLvlBtn"})",
                                R"({"press": "pageBtn_1"})", R"({"waitSeconds": 1.5})", R"({"dump": {}})",
                                R"({"wheel": {"x": 270, "y": 585, "dy": 1}})", R"({"dump": {}})",
                                R"({"wheel": {"x": 270, "y": 585, "dy": -1.5}})", R"({"dump": {}})"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.dumps.size(), 3u) << result.out;
    std::vector<double> ys;
    for (const Json& dump : result.dumps) {
        // The same button is followed through all three dumps, and the change in its top edge is
        // the distance scrolled.
        const auto rect = widgetRect(dump, "lvlBtn_101");
        ASSERT_TRUE(rect) << dump["panels"].dump();
        ys.push_back((*rect)[1]);
    }
    // A notch is 200 canvas units, 96 pixels on the 540 x 1170 screen; up moves the buttons down.
    EXPECT_NEAR(ys[1] - ys[0], 96, 0.01);
    // The movement is proportional to the notches: 1.5 of them are 300 canvas units, or 144
    // pixels, in the other direction.
    EXPECT_NEAR(ys[2] - ys[1], -144, 0.01);
}

}  // namespace

namespace {

// The first shipped Classic level with `tubes` tubes, 0 when there is none.
int firstClassicLevelWithTubes(size_t tubes) {
    const Json levels = Json::parse(readAll(fs::path(WATERSORT_CONTENT_DIR) / "levels" / "Classic.json"));
    // The list is searched by tube count, since the shipped levels have no mark for the large
    // boards; the result counts from 1.
    for (size_t n = 0; n < levels["levels"].size(); ++n)
        if (levels["levels"][n]["tubes"].size() == tubes) return static_cast<int>(n) + 1;
    return 0;
}

// These are crowded boards, so the test checks each glass against the screen's edges, the other
// glasses and the buttons a player can press.
TEST_F(GameBinary, BoardsOfSeventeenAndEighteenTubesFitTheScreenClearOfEachOtherAndTheButtons) {
    for (const size_t count : {17u, 18u}) {
        const int number = firstClassicLevelWithTubes(count);
        ASSERT_GT(number, 0) << count << " tubes";
        SCOPED_TRACE("Classic level " + std::to_string(number));
        // Both counts run in one scratch folder, so each picture has a name of its own. The data
        // folder is shared too, and the second round's setPref replaces the level of the first.
        const fs::path shot = dir_ / ("tubes-" + std::to_string(count) + ".png");
        const std::string level = std::to_string(number);
        const GameRun result = run({R"({"setPref": {"IsTutorialPlayed": 1, "CurrLvlNum": )" + level +
                                        R"(, "Mode_1_LvlUnlocked": )" + level + "}}",
                                    R"({"restartLevel": true})", R"({"waitFrames": 120})", R"({"dump": {"geometry": true}})",
                                    R"({"screenshot": ")" + shot.string() + R"("})"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(result.dumps.size(), 1u) << result.out;
        const Json& dump = result.dumps[0];
        ASSERT_EQ(dump["tubes"].size(), count);
        const e2e::Pixels image = e2e::readScreenshot(shot.string());
        ASSERT_EQ(image.width, 540);
        ASSERT_EQ(image.height, 1170);
        // Each glass as a box: from its mouth to as far below its centre, the interior's width
        // at the liquid's surface and a little for the glass.
        struct Box {
            double left, top, right, bottom;
        };
        // (Empty tubes have no surface; the first tube is full.)
        const Json& surface = dump["tubes"][0]["screen"]["surface"];
        // 0.7 of the interior's width on each side makes a box 1.4 times as wide: an interior of
        // 20 pixels gives 14 either way, 28 in all. All glasses use the first tube's width.
        const double half = 0.7 * (surface[1][0].get<double>() - surface[0][0].get<double>());
        std::vector<Box> glasses;
        for (const Json& tube : dump["tubes"]) {
            const Json& screen = tube["screen"];
            const double x = screen["centre"][0], y = screen["centre"][1], mouth = screen["mouth"][1];
            // The bottom mirrors the mouth about the centre: a centre at 300 and a mouth at 250
            // put it at 350.
            glasses.push_back({x - half, mouth, x + half, 2 * y - mouth});
            // The top portion shows just under the surface in its own colour.
            const std::vector<int> colors = tube["colors"];
            if (colors.empty()) continue;
            // Ten pixels below the surface is past the foam band and still within the top portion,
            // so the colour to expect is the tube's last entry.
            EXPECT_TRUE(looksLike(image.at(x, screen["surface"][0][1].get<double>() + 10), liquidColor(colors.back())))
                << "tube " << tube["index"];
        }
        // Two boxes overlap only if they do so in both directions. The comparisons are strict, so
        // boxes that merely touch pass.
        const auto overlap = [](const Box& a, const Box& b) {
            return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        };
        for (size_t i = 0; i < glasses.size(); ++i) {
            const Box& g = glasses[i];
            EXPECT_TRUE(g.left > 0 && g.right < 540 && g.top > 0 && g.bottom < 1170) << "tube " << i << " off the screen";
            // Starting at i + 1 checks each pair once and keeps a glass from being compared with
            // itself.
            for (size_t j = i + 1; j < glasses.size(); ++j) EXPECT_FALSE(overlap(g, glasses[j])) << "tubes " << i << ", " << j;
            for (const Json& widget : dump["widgets"]) {
                // Labels and pictures may lie behind a tube. Only a widget that takes presses
                // would compete with it for a tap, and an entry without the field counts as not
                // pressable.
                if (!widget.value("interactable", false)) continue;
                const std::vector<double> r = widget["rect"];
                // The widget's rect holds a width and a height, so they are added to its corner to
                // get the right and bottom edges that a box wants.
                EXPECT_FALSE(overlap(g, {r[0], r[1], r[0] + r[2], r[1] + r[3]})) << "tube " << i << " under " << widget["name"];
            }
        }
    }
}

}  // namespace
