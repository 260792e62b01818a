// The undo history: one record per pour, the latest twenty kept, and the undo that takes back the
// latest pour at once, without animation.
#include "board/board_events.h"
#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/play_state.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"

namespace board {

void GameManager::Record_AddNode(Record node) { LevelManager::boardState.addRecord(std::move(node)); }

bool GameManager::undoRefused() const {
    const LevelManager* board = LevelManager::instance();
    if (isRedoing || recordingNodes.empty() || (board && board->IsReceiving()) || !PlayState::isGameplaying)
        return true;
    // A sender still draining: its routine counts the portions it has left, and an undo would set
    // the tube upright under it, leaving it tilted for good once joined pours have filled up.
    for (TubeController* tube : LevelManager::liveTubes())
        if (tube->portionsToSend > 0) return true;
    return false;
}

void GameManager::Record_Redo(const Callback& callback) {
    if (undoRefused()) {
        if (callback) callback(false);
        return;
    }
    isRedoing = true;
    const Record record = recordingNodes.back();
    recordingNodes.pop_back();
    TubeController* sender = record.senderTube.get();
    TubeController* receiver = record.receiverTube.get();
    if (sender && receiver) {
        LevelManager::boardState.takeBack(*sender, *receiver, record.sendedPortions);
        for (int i = 0; i < record.sendedPortions; ++i) {
            ++sender->filledColors;
            sender->SetCurrLiqColor(record.color);
            --receiver->filledColors;
        }
        for (TubeController* tube : {sender, receiver}) {
            tube->SetTubeOnMatch();
            if (tube->data && tube->data->anim)
                tube->data->anim->setTrigger("Start_" + std::to_string(tube->filledColors));
            tube->SetTubeFoamColor();
        }
    }
    if (currMode != CurrMode::Timed) {
        --LevelManager::boardState.movesUsed;
        BoardEvents::movesChanged.raise();
    }
    if (LevelManager* level = LevelManager::instance()) level->ReCountSortedTubes();
    if (TubeController* lifted = tempFillerTube.get()) {
        lifted->CancelSendingInvoke();
        engine().tweens().killTarget(lifted->gameObject());
        lifted->transform().setPosition(lifted->startPos);
        lifted->tubeStage = TubeStage::Idle;
        tempFillerTube = {};
    }
    isRedoing = false;
    if (callback) callback(true);
}

}  // namespace board
