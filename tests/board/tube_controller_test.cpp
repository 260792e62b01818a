// A tube's own queries and writes, on a bare tube without a board around it.
#include <gtest/gtest.h>

#include "board/game_manager.h"
#include "board/tube_controller.h"
#include "platform/core/scene.h"
#include "support/board_world.h"
#include "support/test_world.h"

namespace board {
namespace {

// Taken from the game's own colour table, so the foam lookup below can recognise them.
const platform::Color kRed = Colors::GetColor(ColorNames::Red);
const platform::Color kBlue = Colors::GetColor(ColorNames::Blue);

class TubeControllerTest : public ::testing::Test {
protected:
    // Makes a new tube on each call, with colours from the bottom up. filledColors is set by hand
    // to the list's length, as there is no board here to fill the tube.
    TubeController& tube(std::vector<platform::Color> colors) {
        TubeController& t = world_.scene().createObject("tube").addComponent<TubeController>();
        t.filledColors = static_cast<int>(colors.size());
        for (size_t i = 0; i < colors.size(); ++i) t.SetColorOnIndex(static_cast<int>(i), colors[i]);
        return t;
    }
    platform::testing::TestWorld world_;
};

TEST_F(TubeControllerTest, QueriesOnTypicalContents) {
    TubeController& empty = tube({});
    EXPECT_EQ(empty.PortionCanSend(), 0);
    EXPECT_EQ(empty.PortionCanReceive(), 4);
    EXPECT_EQ(empty.CurrLiqColor(), kOpaqueBlack);
    EXPECT_FALSE(empty.IsColorsMatched());
    EXPECT_FALSE(empty.IsColorsWillMatch());
    EXPECT_EQ(tube({kBlue, kRed, kRed, kRed}).PortionCanSend(), 3);
    // Three alike over another colour do not count as a match to come.
    EXPECT_FALSE(tube({kBlue, kRed, kRed, kRed}).IsColorsWillMatch());
    TubeController& full = tube({kRed, kRed, kRed, kRed});
    EXPECT_EQ(full.PortionCanSend(), 4);
    EXPECT_TRUE(full.IsColorsMatched());
    // IsColorsMatched wants a tube at rest: four alike fail it while the stage is Receiving or a
    // sender is still listed. IsColorsWillMatch accepts the same contents during the pour.
    full.tubeStage = TubeStage::Receiving;
    EXPECT_FALSE(full.IsColorsMatched());
    EXPECT_TRUE(full.IsColorsWillMatch());
    full.tubeStage = TubeStage::Idle;
    full.sendersList.push_back(platform::handleTo(empty));
    EXPECT_FALSE(full.IsColorsMatched());
    for (int n = 0; n <= 4; ++n) {
        TubeController& t = tube(std::vector<platform::Color>(static_cast<size_t>(n), kRed));
        EXPECT_EQ(t.PortionCanReceive(), 4 - n);
    }
}

TEST_F(TubeControllerTest, WritesClampAndFillOnward) {
    TubeController& t = tube({kRed, kRed, kRed});
    // Index 7 is pulled back to 3, the last of the four slots.
    t.SetColorOnIndex(7, kBlue);
    EXPECT_EQ(t.slotColor(3), kBlue);
    // Three portions are filled, so the top one is slot 2: slots 2 and 3 turn blue and slot 1
    // stays red.
    t.SetColorOnIndexToOnward(kBlue);  // from the top portion up
    EXPECT_EQ(t.slotColor(1), kRed);
    EXPECT_EQ(t.slotColor(2), kBlue);
    TubeController& empty = tube({});
    // With no top portion to start from, the fill begins at slot 0 and covers the whole tube.
    empty.SetColorOnIndexToOnward(kBlue);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(empty.slotColor(i), kBlue);
    t.colorNames = {ColorNames::Red, ColorNames::Blue};
    // Positions count from one here: 2 is the second name, and 3, past the end of the list, gives
    // Empty.
    EXPECT_EQ(t.GetColorIndex(2), ColorNames::Blue);
    EXPECT_EQ(t.GetColorIndex(3), ColorNames::Empty);
}

TEST(GameManagerLookups, FoamAndAngles) {
    testing::BoardWorld world;
    GameManager& game = world.game();
    EXPECT_EQ(game.ReturnFoamCol(kBlue), game.foamCols[2]);
    // A colour that is not in the table falls back to the first foam colour.
    EXPECT_EQ(game.ReturnFoamCol(platform::Color{0.5f, 0.5f, 0.5f, 1}), game.foamCols[0]);
    // Angles past the half turn become negative, 350 - 360 = -10, while 170 stays as it is.
    EXPECT_EQ(GameManager::GetEulerAngle(350), -10);
    EXPECT_EQ(GameManager::GetEulerAngle(170), 170);
}

}  // namespace
}  // namespace board
