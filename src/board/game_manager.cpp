// Building the board from a preset, tearing it down, the key and the tube template of the skin.
#include "board/game_manager.h"

#include <algorithm>
#include <limits>

#include "board/board_content.h"
#include "board/level_manager.h"
#include "board/main_manager.h"
#include "board/player_keys.h"
#include "board/preset_check.h"
#include "board/stored_values.h"
#include "board/tube_controller.h"
#include "board/tutorial_manager.h"
#include "board/board_events.h"
#include "board/play_state.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/core/game_object.h"
#include "platform/core/prefabs.h"
#include "platform/core/scene.h"
#include "platform/input/camera.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/text.h"

namespace board {

// Turns stored progress and loaded content into a playable board. Waking reads the modes, layouts
// and colours that later steps index; starting settles the stored level number and may then build.
// A normal build removes the old board, fixes mode and level in the statics, and produces either
// the tutorial board or one generated from the preset copied into lvlPreset. currLvlObj links
// building to teardown, because the board to remove is found through it.
platform::Handle<GameManager> GameManager::inst;
int GameManager::currModeNum = 1;
CurrMode GameManager::currMode = CurrMode::Classic;
std::string GameManager::currModeName;
// Zero-based, unlike currModeNum and the stored number: stored level 7 is 6 here, and preset paths
// and key lookups add the 1 back.
int GameManager::currLvlNum = 0;
int GameManager::lvlLoaded = 0;

// The board state behind tempFillerTube, recordingNodes, currRecord and capacity belongs to
// LevelManager and is not reset here.
void GameManager::resetStatics() {
    inst = {};
    currModeNum = 1;
    currMode = CurrMode::Classic;
    currModeName.clear();
    currLvlNum = 0;
    lvlLoaded = 0;
}

void GameManager::awake() {
    // The first manager to wake keeps the slot; a later one still reads content into its own
    // fields.
    if (!inst) inst = platform::handleTo(*this);
    readContent();
}

void GameManager::onDestroy() {
    // A second manager going away must not unregister the one that inst names.
    if (inst.get() == this) inst = {};
}

void GameManager::update() {
    const platform::Input& input = engine().input();
    if (input.keyPressedThisFrame(platform::Key::Back) || input.keyPressedThisFrame(platform::Key::Escape))
        engine().log().info("退出游戏");
    if (input.focusLostThisFrame()) engine().log().info("退出保存数据");
}

// Both failure returns come before the first assignment, so a failed read leaves the content
// fields as they were. awake() ignores the result; with modes still empty, the mode number falls
// back to 1 and the mode name to an empty string.
bool GameManager::readContent() {
    const auto content = engine().resources().load<BoardContent>(kBoardContentPath);
    if (!content) return false;
    if (!content->error.empty()) {
        engine().log().error("Asset load exception=>" + content->error);
        return false;
    }
    levelFormat_B = content->layout;
    modes = content->modes;
    fillerTubeAngle = content->look.fillerTubeAngle;
    waterCols = content->look.waterCols;
    foamCols = content->look.foamCols;
    return true;
}

int GameManager::storedModeNum() const {
    // Without modes the range would be 1..0; the floor of 1 keeps it valid, so code indexing modes
    // must still check its size.
    const int modeCount = std::max(1, static_cast<int>(modes.size()));
    return storedInt(engine().prefs(), engine().log(), keys::CurrModeNum(), 1, modeCount, 1);
}

void GameManager::start() {
    platform::PrefStore& prefs = engine().prefs();
    const int mode = storedModeNum();
    // One past the last level: every level is done and level 1 is built.
    const int last = mode <= static_cast<int>(modes.size()) ? modes[static_cast<size_t>(mode - 1)].totalLvls : 1;
    // Stored back when replaced, so that the menus show the level the board is built from.
    keys::CurrLvlNum().set(prefs, repairedInt(prefs, engine().log(), keys::LvlUnlocked(mode), 1, std::max(1, last) + 1));
    // This branch builds from lvlPreset as it already stands, without the teardown or the mode and
    // level lookup of InstantiateNewLevel().
    if (isMakingLevel) {
        if (GenerateLvlFromPreset()) {
            if (const platform::Camera* camera = platform::Camera::main(scene()))
                BoardEvents::cameraSized.raise(camera->orthographicSize());
        }
    } else if (keys::IsTutorialPlayed().get(prefs)) {
        // The result is dropped because failures are already logged. While the tutorial is
        // unplayed, start() builds nothing.
        InstantiateNewLevel([](bool) {});
    }
}

void GameManager::InstantiateNewLevel(Callback callback) {
    engine().time().targetFrameRate = MainManager::normalFps;
    // DestroyLevel() returns early when there is no board, before its own stop, so running
    // routines have to be stopped here as well.
    stopAllRoutines();
    DestroyLevel();
    platform::PrefStore& prefs = engine().prefs();
    isTutorialLvl = !keys::IsTutorialPlayed().get(prefs);
    currModeNum = storedModeNum();
    const Modes* mode = currModeNum <= static_cast<int>(modes.size()) ? &modes[currModeNum - 1] : nullptr;
    currModeName = mode ? mode->name : std::string();
    // Modes past the third share the last value: mode number 5 gives 4, clamped to 2, which is
    // Hard.
    currMode = static_cast<CurrMode>(std::clamp(currModeNum - 1, 0, 2));
    currLvlNum = storedInt(prefs, engine().log(), keys::CurrLvlNum(), 1, std::numeric_limits<int>::max(), 1) - 1;
    if (!mode || currLvlNum >= mode->totalLvls) currLvlNum = 0;
    // The tutorial path never reaches the reset in GenerateLvlFromPreset(), so the flag of the
    // previous board is cleared here.
    isKeyAssign = false;

    if (isTutorialLvl) {
        if (platform::GameObject* board = engine().instantiate(tutorialBoardTemplate)) {
            BoardEvents::tutorialBuilt.raise();
            currLvlObj = platform::handleTo(*board);
            if (LevelManager* level = board->getComponent<LevelManager>()) level->collectTubes();
            OnInstantiateLvl();
            PlayState::isGameplaying = true;
            return;
        }
        // Without its board the tutorial would never end and no level would ever be built: it
        // counts as played and the level in turn (level 1 on a first run) is built instead.
        engine().log().error("Tutorial board cannot be built, playing the level instead");
        keys::IsTutorialPlayed().set(prefs, true);
        isTutorialLvl = false;
    }

    const std::string path = presetPath(currModeName, currLvlNum + 1);
    const auto asset = engine().resources().load<PresetAsset>(path);
    // Two failures meet here: no asset at all, reported by its path, and an asset without a
    // preset, which carries its own error text.
    if (!asset || !asset->preset) {
        engine().log().error("Asset load exception=>" + (asset ? asset->error : path + ": not found"));
        if (callback) callback(false);
        return;
    }
    // Reached only after a successful load, so a failed one leaves the previous preset in place.
    // The asset is held before OnInstantiateLvl() runs, since that may release unused resources.
    lvlPreset = *asset->preset;
    lvlAsset = asset;
    // The build checks the preset against the layout and logs its own refusal.
    const bool built = GenerateLvlFromPreset();
    if (built) OnInstantiateLvl();
    if (callback) callback(built);
}

// Writes why only on refusal, prefixed with the preset's name.
bool GameManager::presetFits(const ColorWaterLevel& preset, std::string& why) const {
    const std::string problem = presetProblem(preset, levelFormat_B);
    if (problem.empty()) return true;
    why = preset.name + ": " + problem;
    return false;
}

bool GameManager::GenerateLvlFromPreset() {
    std::string why;
    // Checked before any object is created, so a refusal has nothing to undo.
    if (!presetFits(lvlPreset, why)) {
        engine().log().error("Asset load exception=>" + why);
        return false;
    }
    isKeyAssign = false;
    platform::GameObject& board = scene().createObject(lvlPreset.name);
    currLvlObj = platform::handleTo(board);
    engine().log().info("currLvlObj" + lvlPreset.name);
    platform::PrefStore& prefs = engine().prefs();
    {
        // The board's components wake together once it is whole.
        platform::Scene::BuildScope build(scene());
        // Index 0 is level 1, the one level that shows the instruction text.
        if (currLvlNum <= 0) engine().instantiate(instructionTextTemplate, &board);
        LevelManager& level = board.addComponent<LevelManager>();
        level.colorsToSort = lvlPreset.tubesToSort;
        // A preset without a usable minimum would give no limit at all (or lose at once).
        level.minMoveToSort = std::max(1, lvlPreset.minMovesToSort);
        level.minTimeToSort = lvlPreset.minTimeToSort > 0 ? lvlPreset.minTimeToSort : 1.0f;
        // The picked mark is kept per mode and level, so replaying a level does not offer its key
        // again.
        const bool keyPicked = keys::LvlKeyPicked(currModeNum, currLvlNum + 1).get(prefs);
        for (const WaterName& preset : lvlPreset.tubes) {
            platform::GameObject* object = engine().instantiate(tubeBodyTemplate, &board);
            TubeController* tube = object ? object->getComponent<TubeController>() : nullptr;
            if (!tube) {
                engine().log().error("Asset load exception=>" + tubeBodyTemplate + ": no tube body");
                // Tubes made so far hang under the board and go with it; clearing the handle keeps
                // the next teardown from looking for this half-built board.
                scene().destroy(board);
                currLvlObj = {};
                return false;
            }
            tube->filledColors = static_cast<int>(preset.waterNames.size());
            // The key goes to the first empty tube in preset order. For tubes {1,2}, {}, {} that
            // is the second; AssignKey() then sets isKeyAssign, which rules out the third.
            if (lvlPreset.haveKey && !isKeyAssign && !keyPicked && preset.waterNames.empty()) {
                tube->haveKey = true;
                AssignKey(*tube);
            }
            // Sized in advance so that a rejected 0 keeps its slot and the colours above it do not
            // slide down: {3, 0, 2} becomes 3, Empty, 2 from the bottom.
            tube->colorNames.assign(preset.waterNames.size(), ColorNames::Empty);
            for (size_t i = 0; i < preset.waterNames.size(); ++i) {
                if (preset.waterNames[i] == 0)
                    engine().log().error("color num never be zero(0)");
                else
                    tube->colorNames[i] = static_cast<ColorNames>(preset.waterNames[i]);
            }
        }
    }
    // Runs after the build scope has closed, when the tubes are all in place.
    if (LevelManager* level = board.getComponent<LevelManager>()) level->LevelEnabled();
    // A world text standing under the board is hidden; the first level's instruction keeps its own.
    const platform::GameObject* instruction = board.findDeep("InstructionText");
    for (platform::Text* text : board.getComponentsInChildren<platform::Text>(true)) {
        if (instruction && text->gameObject().isChildOf(*instruction)) continue;
        text->gameObject().setActive(false);
        break;
    }
    return true;
}

void GameManager::DestroyLevel() {
    platform::GameObject* board = currLvlObj.get();
    // Without a tracked board nothing below happens, including the sweep for other level managers.
    if (!board) return;
    PlayState::blinkingTubes.clear();
    stopAllRoutines();
    scene().destroy(*board);
    // Also removes boards that currLvlObj does not track; the tracked one is skipped because it
    // was destroyed just above.
    for (LevelManager* other : scene().findObjectsOfType<LevelManager>(true))
        if (&other->gameObject() != board) scene().destroy(other->gameObject());
    currLvlObj = {};
    tempFillerTube = {};
    TutorialManager::lastTut = {};
}

// The undo history belongs to the previous board, so it is emptied. The counter runs 1 to 4, and
// the fifth board resets it to 0 and releases unused resources, which spreads that cost over
// several levels.
void GameManager::OnInstantiateLvl() {
    ++lvlLoaded;
    recordingNodes.clear();
    if (lvlLoaded > 4) {
        lvlLoaded = 0;
        engine().resources().releaseUnused();
    }
}

// Tries the picked skin, then the fallback. The pick is overwritten only when the fallback
// template exists; with neither, currTube ends up empty and the pick stays.
void GameManager::LoadCurrTube() {
    const std::string path = MainManager::skinTemplate(MainManager::pickedItemNum[0]);
    const std::string fallback = MainManager::skinTemplate(MainManager::kFallbackSkin);
    if (engine().prefabs().has(path)) {
        currTube = path;
    } else {
        engine().log().error("Asset load exception=>" + path + ": no such tube template");
        if (engine().prefabs().has(fallback)) {
            logOutOfRange(engine().log(), "PickedItemNum[0]", MainManager::pickedItemNum[0], MainManager::kFallbackSkin);
            MainManager::pickedItemNum[0] = MainManager::kFallbackSkin;
            currTube = fallback;
        } else {
            currTube.clear();
        }
    }
    engine().resources().releaseUnused();
}

// Loads only while currTube is empty, so a new pick shows up after LoadCurrTube() is called. Null
// means no template was found, and the next call tries again. The pointer refers to the member,
// whose text changes on a reload.
const std::string* GameManager::GetCurrTube() {
    if (currTube.empty()) LoadCurrTube();
    return currTube.empty() ? nullptr : &currTube;
}

void GameManager::AssignKey(TubeController& tube) {
    if (isKeyAssign) return;
    // Set before the key is created, so a key template that fails still counts as assigned and
    // leaves keyObj empty.
    isKeyAssign = true;
    platform::GameObject* key = engine().instantiate(keyTemplate, &tube.gameObject());
    keyObj = key ? platform::handleTo(*key) : platform::Handle<platform::GameObject>{};
}

// Needs an exact match with a palette entry. An unknown colour gives 0, which callers cannot tell
// from the first colour.
int GameManager::WaterColorIndex(platform::Color color) const {
    for (size_t i = 0; i < waterCols.size(); ++i)
        if (exactlyEqual(waterCols[i], color)) return static_cast<int>(i);
    return 0;
}

// Foam colours pair with water colours by index. If water index 5 meets a list of four foams, the
// first foam is used; with no foams the water colour itself comes back.
platform::Color GameManager::ReturnFoamCol(platform::Color waterColor) const {
    if (foamCols.empty()) return waterColor;
    const size_t index = static_cast<size_t>(WaterColorIndex(waterColor));
    return index < foamCols.size() ? foamCols[index] : foamCols[0];
}

float GameManager::tiltAngleFor(int portions) const {
    // The table starts with the fullest tube: 4 portions read entry 0 and 1 portion reads entry 3.
    // Counts outside the table, such as 5 (index -1), get 90 degrees.
    const int index = 4 - portions;
    if (index < 0 || index >= static_cast<int>(fillerTubeAngle.size())) return 90.0f;
    return fillerTubeAngle[static_cast<size_t>(index)].x;
}

}  // namespace board
