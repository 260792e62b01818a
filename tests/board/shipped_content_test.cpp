// The content the game ships: every file reads, every stored solution wins its level in exactly
// its proven minimum, below its limit, no level starts with a complete tube, every board fits
// the layout table, and every mode gets harder for a good player to its end.
#include <gtest/gtest.h>

#include "board/colors.h"
#include "board/content_files.h"

namespace board {
namespace {

const std::string kContent = WATERSORT_CONTENT_DIR;

TEST(ShippedContent, PresetsAreFairAndFitTheLayout) {
    const auto layout = readContentFile<LevelPoseFormatSO>(kContent + "/layout.json", readLayoutTable);
    ASSERT_TRUE(layout) << layout.error;
    const auto modes = readContentFile<std::vector<Modes>>(kContent + "/modes.json", readModes);
    ASSERT_TRUE(modes) << modes.error;
    for (const Modes& mode : *modes.value) {
        const auto book = readContentFile<PresetBook>(kContent + "/levels/" + mode.name + ".json", readPresetBook);
        ASSERT_TRUE(book) << book.error;
        ASSERT_GE(static_cast<int>(book.value->levels.size()), mode.totalLvls) << mode.name;
        for (int n = 1; n <= mode.totalLvls; ++n) {
            const ColorWaterLevel* level = book.value->find(presetName(n));
            ASSERT_NE(level, nullptr) << mode.name << " " << presetName(n);
            SCOPED_TRACE(mode.name + " " + level->name);
            BoardContents board = level->contents();
            // Room for the two extra tubes of the power-up.
            EXPECT_NE(layout.value->forTubeCount(static_cast<int>(board.size()) + 2), nullptr);
            EXPECT_EQ(completeTubes(board), 0);
            ASSERT_EQ(static_cast<int>(level->solution.size()), level->provenMinMoves);
            // Within its own limit, with room to spare unless it asks for perfect play.
            EXPECT_GE(level->minMovesToSort, level->provenMinMoves + (level->perfectPlay ? 0 : 2));
            for (const Pour& pour : level->solution) ASSERT_GT(applyPour(board, pour), 0) << describe(board);
            EXPECT_TRUE(isWon(board, level->tubesToSort)) << describe(board);
        }
    }
}

// By the player measure stored with each level, every mode gets harder to its end: the good
// player wins at least 4 points less often in the last tenth than at 70-80 % of the mode, and
// meets more dead ends there.
TEST(ShippedContent, EveryModeIsHarderForAGoodPlayerInItsLastTenth) {
    const auto modes = readContentFile<std::vector<Modes>>(kContent + "/modes.json", readModes);
    ASSERT_TRUE(modes) << modes.error;
    for (const Modes& mode : *modes.value) {
        const auto book = readContentFile<PresetBook>(kContent + "/levels/" + mode.name + ".json", readPresetBook);
        ASSERT_TRUE(book) << book.error;
        const std::vector<ColorWaterLevel>& levels = book.value->levels;
        const auto mean = [&](double from, double to, auto share) {
            double sum = 0;
            const size_t first = static_cast<size_t>(from * levels.size()), last = static_cast<size_t>(to * levels.size());
            for (size_t i = first; i < last; ++i) sum += share(levels[i].measure);
            return 100 * sum / static_cast<double>(last - first);
        };
        const auto wins = [](const PlayerMeasure& m) { return m.winShare(); };
        const auto deadEnds = [](const PlayerMeasure& m) { return m.deadEndShare(); };
        EXPECT_LE(mean(0.9, 1.0, wins), mean(0.7, 0.8, wins) - 4) << mode.name;
        EXPECT_GT(mean(0.9, 1.0, deadEnds), mean(0.7, 0.8, deadEnds)) << mode.name;
        // And so on down: each fifth of the mode is won less often than the one before.
        for (int k = 1; k < 5; ++k) EXPECT_LT(mean(0.2 * k, 0.2 * (k + 1), wins), mean(0.2 * (k - 1), 0.2 * k, wins)) << k;
        for (const ColorWaterLevel& level : levels) EXPECT_GT(level.measure.games, 0) << mode.name << " " << level.name;
    }
}

TEST(ShippedContent, TheLookCoversEveryLiquid) {
    const auto look = readContentFile<BoardLook>(kContent + "/board.json", readBoardLook);
    ASSERT_TRUE(look) << look.error;
    ASSERT_EQ(look.value->waterCols.size(), look.value->foamCols.size());
    ASSERT_EQ(look.value->waterCols.size(), 18u);
    // The foam lookup compares exactly, so the table must hold the colours as the game makes them.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(look.value->waterCols[i], Colors::GetColor(i + 1)) << i + 1;
}

// The routines move a tilting tube in step with its angle, so each tilt clip must end exactly on
// the pour angle the board reads for that many portions.
TEST(ShippedContent, TiltClipsEndOnTheBoardsPourAngles) {
    const auto look = readContentFile<BoardLook>(kContent + "/board.json", readBoardLook);
    ASSERT_TRUE(look) << look.error;
    std::string why;
    const auto skin = readJsonFile(kContent + "/skins/tube_1.json", why);
    ASSERT_TRUE(skin) << why;
    for (int n = 1; n <= 4; ++n) {
        const float angle = look.value->fillerTubeAngle[static_cast<size_t>(4 - n)].x;
        bool found = false;
        for (const auto& state : (*skin)["controller"]["states"]) {
            if (state["name"] != "Tilt_" + std::to_string(n)) continue;
            for (const auto& channel : state["clip"]["channels"])
                if (channel["target"] == "rotation.z") {
                    EXPECT_FLOAT_EQ(-channel["keys"].back()[1].get<float>(), angle) << n;
                    found = true;
                }
        }
        EXPECT_TRUE(found) << "Tilt_" << n;
    }
}

}  // namespace
}  // namespace board
