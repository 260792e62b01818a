/*
 * Builds a board of full one-colour tubes and empty ones in the scene, then mixes it by moving
 * single portions at random. start() runs startStep, which draws the colours, creates the level
 * object and gathers handles to the tubes in myTubes. StartDisorder then launches the
 * DisorderTubes routine, whose moves go through SendReceiveColor and whose end writes the move
 * figure into the level's manager. ReGenerateLvl tears this down and schedules startStep again.
 * The picks of the scramble share rnd, so under a fixed seed the order of draws decides the board.
 */
#include "levels/level_maker.h"

#include <cstdio>

#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "levels/random_int_array.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"

namespace levels {

using board::ColorNames;
using board::TubeController;

platform::Handle<LevelMaker> LevelMaker::inst;

namespace {

void showLevel(TubeController& tube) {
    // The trigger name carries the portion count, so a tube holding 3 fires "Start_3"; call this
    // after filledColors has changed.
    if (tube.data && tube.data->anim) tube.data->anim->setTrigger("Start_" + std::to_string(tube.filledColors));
}

std::string levelObjectName(int number) {
    char digits[16];
    // Three digits is a minimum width: 7 gives "Level 007" and 1234 gives "Level 1234".
    std::snprintf(digits, sizeof digits, "%03d", number);
    return std::string("Level ") + digits;
}

}  // namespace

int LevelMaker::minMoveFigure(int movesDone, int extra) {
    // ceil(movesDone / 1.5) in whole numbers, so 40 gives 27 on every platform.
    return extra + (2 * movesDone + 2) / 3;
}

void LevelMaker::awake() {
    inst = platform::handleTo(*this);
    // Reseeds from the clock whatever was set before, so useSeed has to come after awake and
    // before start, where the colours are drawn.
    rnd.seed(clockSeed(engine().clock()));
}

void LevelMaker::useSeed(std::uint64_t seed) {
    seeded_ = true;
    rnd.seed(seed);
}

void LevelMaker::start() { startStep(); }

void LevelMaker::startStep() {
    // The colours come first because GenerateLvlFromMaker reads colorNames and refuses a list that
    // is too short.
    RandomColors();
    movesDone = 0;
    GenerateLvlFromMaker();
    myTubes.clear();
    for (TubeController* tube : scene().findObjectsOfType<TubeController>()) myTubes.push_back(platform::handleTo(*tube));
}

void LevelMaker::RandomColors() {
    // With a fixed seed the colours cost one draw from rnd, so a regenerated board continues the
    // same sequence instead of repeating the first colours.
    const std::uint64_t seed = seeded_ ? rnd.next() : clockSeed(engine().clock());
    colorNames.clear();
    for (const int color : GetRandomIntArray(1, board::kColorCount, colorsToSort, seed))
        colorNames.push_back(static_cast<ColorNames>(color));
}

bool LevelMaker::GenerateLvlFromMaker() {
    platform::Log& log = engine().log();
    if (colorsToSort < 1 || colorsToSort > board::kColorCount) {
        log.error("LevelMaker: colorsToSort " + std::to_string(colorsToSort) + " is outside 1-18");
        return false;
    }
    // The scramble ends on exactly two empty tubes, so the portions must fit in the others: 3
    // colours make 12 portions, which need three tubes of four besides the two empty ones.
    if (tubes < colorsToSort + 2) {
        log.error("LevelMaker: " + std::to_string(tubes) + " tubes for " + std::to_string(colorsToSort) +
                  " colours; it takes at least two more tubes than colours");
        return false;
    }
    const board::LevelPoseFormat* format = lvlFormatPreset.forTubeCount(tubes);
    if (!format || static_cast<int>(format->tubePoses.size()) < tubes) {
        log.error("LevelMaker: the layout has no places for " + std::to_string(tubes) + " tubes");
        return false;
    }
    if (static_cast<int>(colorNames.size()) < colorsToSort) {
        log.error("LevelMaker: " + std::to_string(colorNames.size()) + " colours chosen for " +
                  std::to_string(colorsToSort));
        return false;
    }
    platform::GameObject& level = scene().createObject(levelObjectName(lvlName));
    // The level stays inactive while its tubes are placed and filled, and is switched on once the
    // loop is done.
    level.setActive(false);
    tempLvl = platform::handleTo(level);
    board::LevelManager& manager = level.addComponent<board::LevelManager>();
    manager.colorsToSort = colorsToSort;
    manager.minTimeToSort = minTimeToSort;
    for (int a = 0; a < tubes; ++a) {
        platform::GameObject* object = engine().instantiate(tubeTemplate, &level);
        TubeController* tube = object ? object->getComponent<TubeController>() : nullptr;
        if (!tube) {
            log.error("LevelMaker: the tube template \"" + tubeTemplate + "\" gives no tube");
            // A copy without a TubeController is removed at once so that no stray object stays
            // under the level.
            if (object) scene().destroyImmediate(*object);
            continue;
        }
        const platform::Vec2 pose = format->tubePoses[static_cast<size_t>(a)];
        object->transform().setPosition({pose.x, pose.y, 0});
        object->setName("Tube " + std::to_string(a));
        // The first colorsToSort places get a full tube of one colour each; the remaining tubes
        // keep what the template gave them. The contents are written while the tube is switched
        // off.
        if (a < colorsToSort) {
            object->setActive(false);
            tube->filledColors = board::kTubeCapacity;
            tube->colorNames.assign(board::kTubeCapacity, colorNames[static_cast<size_t>(a)]);
            object->setActive(true);
        }
    }
    level.setActive(true);
    return true;
}

// Moves one portion whatever the colours are. Both refusals come before the first change, so a
// rejected move leaves the two tubes as they were. filledColors and the length of colorNames
// change together and must stay equal.
void LevelMaker::SendReceiveColor(TubeController& sendTube, TubeController& receTube) {
    platform::Log& log = engine().log();
    if (sendTube.filledColors < 1 || sendTube.colorNames.empty()) {
        log.error("LevelMaker: an empty tube cannot send");
        return;
    }
    if (receTube.filledColors >= board::kTubeCapacity) {
        log.error("LevelMaker: a full tube cannot receive");
        return;
    }
    // The top portion sits at filledColors - 1, so 3 portions read index 2; the smaller of the two
    // counts keeps the index inside the list.
    colName = sendTube.colorNames[static_cast<size_t>(std::min<int>(sendTube.filledColors, static_cast<int>(sendTube.colorNames.size())) - 1)];
    --sendTube.filledColors;
    sendTube.colorNames.pop_back();
    showLevel(sendTube);

    ++receTube.filledColors;
    receTube.colorNames.push_back(colName);
    showLevel(receTube);
    // filledColors has already grown, so filledColors - 1 is the slot just filled.
    receTube.SetColorOnIndex(receTube.filledColors - 1, board::Colors::GetColor(colName, &log));
}

void LevelMaker::StartDisorder() {
    if (isDisordering()) return;
    // Without a board the finish check could never pass.
    if (!generatedLevel() || liveTubes().size() < 2) {
        engine().log().error("LevelMaker: no board to scramble");
        return;
    }
    disorder_ = startRoutine(DisorderTubes());
}

bool LevelMaker::isDisordering() const { return disorder_ != 0 && engine().routines().isRunning(disorder_); }

void LevelMaker::ReGenerateLvl() {
    if (platform::GameObject* level = tempLvl.get()) {
        // Without a level of its own, the maker removes the board that LevelManager::instance()
        // reports.
        scene().destroy(*level);
    } else if (board::LevelManager* manager = board::LevelManager::instance()) {
        scene().destroy(manager->gameObject());
    }
    tempLvl = {};
    myTubes.clear();
    colorNames.clear();
    stopAllRoutines();
    // Until startStep runs again tempLvl is empty, so StartDisorder refuses to start in the
    // meantime.
    disorder_ = 0;
    invoke("ReGenerate", 1.0, [this] { startStep(); });
}

void LevelMaker::RemoveTubes() {
    for (board::TubeData* data : scene().findObjectsOfType<board::TubeData>(true))
        scene().destroyImmediate(data->gameObject());
}

board::LevelManager* LevelMaker::generatedLevel() const {
    platform::GameObject* level = tempLvl.get();
    return level ? level->getComponent<board::LevelManager>() : nullptr;
}

// Handles of destroyed tubes give null and are skipped, so myTubes may hold stale entries. The
// pointers are fetched anew on each call; don't keep them across a co_await.
std::vector<TubeController*> LevelMaker::liveTubes() const {
    std::vector<TubeController*> live;
    for (const auto& handle : myTubes)
        if (TubeController* tube = handle.get()) live.push_back(tube);
    return live;
}

template <typename Pass>
TubeController* LevelMaker::pick(Pass pass) {
    std::vector<TubeController*> candidates;
    for (TubeController* tube : liveTubes())
        if (pass(*tube)) candidates.push_back(tube);
    if (candidates.empty()) return nullptr;
    // The upper bound of range is exclusive: 3 candidates give index 0, 1 or 2. No number is drawn
    // when there are no candidates, which matters for repeatable runs.
    return candidates[static_cast<size_t>(rnd.range(0, static_cast<int>(candidates.size())))];
}

TubeController* LevelMaker::pickReceiver(const TubeController& sender) {
    return pick([&sender](const TubeController& t) { return &t != &sender && t.filledColors <= 3; });
}

platform::Routine LevelMaker::DisorderTubes() {
    // First phase: three portions from each filled tube, in one step.
    movesDone = 0;
    for (TubeController* tube : liveTubes()) {
        // The count is read when the pass reaches the tube, so one that began empty but received
        // portions from earlier tubes sends some too.
        if (tube->filledColors < 1) continue;
        for (int k = 0; k < 3; ++k) {
            TubeController* receiver = pickReceiver(*tube);
            if (receiver && tube->filledColors > 0) {
                SendReceiveColor(*tube, *receiver);
                ++movesDone;
            }
        }
    }

    // Second phase: one move a frame, never from the same sender twice running when avoidable.
    platform::Handle<TubeController> previous;
    // minMoveToSort is an upper limit here: a frame without a sender or receiver uses up its turn
    // and adds nothing to movesDone.
    for (int m = 0; m < minMoveToSort; ++m) {
        co_await platform::nextFrame();
        // The tube may be destroyed between frames, so the handle is resolved again after each
        // wait.
        TubeController* last = previous.get();
        TubeController* sender = pick([last](const TubeController& t) { return t.filledColors >= 1 && &t != last; });
        if (!sender) sender = last;
        if (!sender) continue;
        TubeController* receiver = pickReceiver(*sender);
        if (!receiver) continue;
        SendReceiveColor(*sender, *receiver);
        ++movesDone;
        previous = platform::handleTo(*sender);
    }

    // Balancing until exactly two tubes are empty; these moves are not counted.
    for (;;) {
        int empty = 0;
        for (TubeController* tube : liveTubes())
            if (tube->filledColors == 0) ++empty;
        if (empty == 2) {
            if (board::LevelManager* level = generatedLevel())
                level->minMoveToSort = minMoveFigure(movesDone, rnd.range(minXtraMoves, maxXtraMoves));
            ++finished_;
            co_return;
        }
        // Waiting before the search for a sender means that a pass with nothing to move still
        // hands control back to the engine.
        co_await platform::endOfFrame();
        // Partly filled tubes are preferred, which leaves full ones alone; the previous sender
        // steps in when each tube is either full or empty.
        TubeController* sender = pick([](const TubeController& t) { return t.filledColors >= 1 && t.filledColors <= 3; });
        if (!sender) sender = previous.get();
        if (!sender) continue;
        previous = platform::handleTo(*sender);
        // The bound is read again after each send while k rises, so a tube of 3 sends 2 portions,
        // a tube of 2 sends 1, and a tube of 1 is emptied.
        for (int k = 0; k < sender->filledColors; ++k) {
            TubeController* receiver = pickReceiver(*sender);
            if (!receiver) break;
            SendReceiveColor(*sender, *receiver);
        }
    }
}

}  // namespace levels
