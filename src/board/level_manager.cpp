// The board being played: layout, tap input, recount and win, stage queries, the extra tube.
#include "board/level_manager.h"

#include "board/game_manager.h"
#include "board/tube_controller.h"
#include "board/board_events.h"
#include "board/play_state.h"
#include "platform/input/input.h"
#include "platform/input/physics2d.h"
#include "platform/ui/ui.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/input/camera.h"
#include "platform/input/collider2d.h"

namespace board {

// Holds the board in play, from laying out its tubes to declaring the win. LevelEnabled() gathers
// the tubes among the direct children before placing them, because their number picks the layout.
// Each frame with a fresh press, the pointer is turned into a world point and the tube found there
// gets the click. A recount raises the won event once enough tubes match. The tube list, format
// and board state are static, so they outlive a destroyed manager until resetStatics() or a new
// collection replaces them.
platform::Handle<LevelManager> LevelManager::inst;
std::vector<platform::Handle<TubeController>> LevelManager::tubes;
LevelPoseFormat LevelManager::currFormat;
BoardState LevelManager::boardState;

void LevelManager::resetStatics() {
    inst = {};
    tubes.clear();
    currFormat = {};
    boardState = {};
}

void LevelManager::awake() { inst = platform::handleTo(*this); }

void LevelManager::start() { mainCam = platform::Camera::main(scene()); }

void LevelManager::collectTubes() {
    tubes.clear();
    for (int i = 0; i < gameObject().childCount(); ++i)
        if (TubeController* tube = gameObject().child(i).getComponent<TubeController>())
            tubes.push_back(platform::handleTo(*tube));
    boardState.follow(tubes);
}

std::vector<TubeController*> LevelManager::liveTubes() {
    // Handles that no longer resolve are skipped, so the result can be shorter than `tubes`.
    std::vector<TubeController*> live;
    live.reserve(tubes.size());
    for (const auto& handle : tubes)
        if (TubeController* tube = handle.get()) live.push_back(tube);
    return live;
}

void LevelManager::setCameraSize(float size) {
    if (!mainCam) mainCam = platform::Camera::main(scene());
    if (mainCam) mainCam->setOrthographicSize(size);
    BoardEvents::cameraSized.raise(size);
}

void LevelManager::applyLayout() {
    const GameManager* game = GameManager::instance();
    if (!game) return;
    const LevelPoseFormat* format = game->levelFormat_B.forTubeCount(static_cast<int>(tubes.size()));
    // With no entry for this count, the tubes, the camera and currFormat stay as they were.
    if (!format) return;
    currFormat = *format;
    int index = 0;
    for (TubeController* tube : liveTubes()) {
        // The index stays in range: forTubeCount() returns only entries with at least tubes.size()
        // poses, and live tubes can't outnumber that.
        const platform::Vec2 pose = format->tubePoses[static_cast<size_t>(index++)];
        const platform::Vec3 position{pose.x, pose.y, 0};
        tube->startPos = position;
        // At once: a glide still running (a lift) would carry the tube away from its new place.
        engine().tweens().killTarget(tube->gameObject());
        tube->transform().setPosition(position);
    }
    setCameraSize(format->camSize);
}

void LevelManager::LevelEnabled() {
    collectTubes();
    applyLayout();
}

void LevelManager::ReCountSortedTubes() {
    // Counting restarts from zero, so repeated recounts don't add up: with colorsToSort at 4,
    // three matched tubes give 3 and raise nothing.
    colorsSorted = 0;
    if (tubes.empty()) collectTubes();
    for (TubeController* tube : liveTubes())
        if (tube->IsColorsMatched()) ++colorsSorted;
    if (colorsSorted >= colorsToSort) BoardEvents::won.raise(false);
}

bool LevelManager::IsSending() const {
    for (TubeController* tube : liveTubes())
        if (tube->tubeStage == TubeStage::Sending) return true;
    return false;
}

bool LevelManager::IsReceiving() const {
    for (TubeController* tube : liveTubes())
        if (tube->tubeStage == TubeStage::Receiving) return true;
    return false;
}

bool LevelManager::pouring() {
    // A live handle here is enough, even while each tube is idle with no senders.
    if (boardState.tempFillerTube) return true;
    for (TubeController* tube : liveTubes())
        if (tube->tubeStage != TubeStage::Idle || tube->tempReceiving != 0 || !tube->sendersList.empty()) return true;
    return false;
}

// The routine count is the engine's, so a routine started outside the board also delays rest.
bool LevelManager::atRest() const { return !pouring() && engine().routines().count() == 0; }

void LevelManager::AddExtraTube() {
    GameManager* game = GameManager::instance();
    if (!game) return;
    platform::GameObject* object = engine().instantiate(game->tubeBodyTemplate, &gameObject());
    if (TubeController* tube = object ? object->getComponent<TubeController>() : nullptr) tube->filledColors = 0;
    // The new tube is a child of this object, so collecting again finds it; only then does the
    // count select the larger layout.
    collectTubes();
    applyLayout();
}

void LevelManager::update() {
    if (!PlayState::isGameplaying) return;
    const platform::Input& input = engine().input();
    if (!input.pointerPressedThisFrame() || engine().ui().isPointerOverUIElement(input.pointerPosition())) return;
    if (!mainCam) mainCam = platform::Camera::main(scene());
    if (!mainCam) return;
    mousePos = mainCam->screenToWorld(input.pointerPosition()).xy();
    hit = engine().physics2d().overlapPoint(mousePos);
    if (!hit || !hit->compareTag("Tube")) return;
    if (TubeController* tube = hit->gameObject().getComponentInParent<TubeController>()) tube->ClickedOnTube();
}

}  // namespace board
