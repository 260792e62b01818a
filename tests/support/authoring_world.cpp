/*
 * Builds a world with the game installed and gives tests two ways to fill its scene: a seeded
 * generator or a board made from lists of colour numbers. The constructor resets the statics
 * before installing, and the destructor resets them again, so worlds must follow one another and
 * not overlap.
 */
#include "support/authoring_world.h"

#include "assets/game_scene.h"
#include "assets/statics.h"
#include "board/board_content.h"
#include "board/game_manager.h"
#include "board/level_manager.h"
#include "levels/authoring_board.h"
#include "levels/level_maker.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/resources/resources.h"

namespace levels::testing {
namespace {

void resetStatics() { assets::resetGameStatics(); }

}  // namespace

AuthoringWorld::AuthoringWorld() {
    resetStatics();
    assets::installGame(engine(), WATERSORT_CONTENT_DIR);
    // If the content does not load, the layout keeps its default value and makers receive that.
    if (const auto content = engine().resources().load<board::BoardContent>(board::kBoardContentPath))
        layout_ = content->layout;
}

AuthoringWorld::~AuthoringWorld() {
    // The scene goes first, so whatever its objects do to the statics while being destroyed is
    // wiped by the reset.
    scene().clear();
    resetStatics();
}

LevelMaker& AuthoringWorld::addMaker(int colors, int tubes, int moves, std::uint64_t seed) {
    LevelMaker& maker = scene().createObject("LevelMaker").addComponent<LevelMaker>();
    maker.lvlFormatPreset = layout_;
    maker.colorsToSort = colors;
    maker.tubes = tubes;
    maker.minMoveToSort = moves;
    maker.useSeed(seed);
    return maker;
}

board::LevelManager& AuthoringWorld::addBoard(const char* name, std::vector<std::vector<int>> tubes, int colorsToSort) {
    NamedBoard named;
    named.name = name;
    named.colorsToSort = colorsToSort;
    for (const auto& colors : tubes) {
        // An empty inner list still adds a tube, an empty one.
        board::TubeContents contents;
        for (const int c : colors) contents.push(static_cast<board::ColorNumber>(c));
        named.tubes.push_back(contents);
    }
    return buildAuthoringBoard(scene(), named);
}

bool AuthoringWorld::stepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        stepFrames(1);
    }
    // Checks once more, as the condition may have come true on the last frame.
    return done();
}

}  // namespace levels::testing
