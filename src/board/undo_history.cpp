// The undo history: one record per pour, the latest twenty kept, and the undo that takes back the
// latest pour at once, without animation.
#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "board/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"

namespace board {

void GameManager::Record_AddNode(Record node) {
    while (static_cast<int>(recordingNodes.size()) >= capacity && !recordingNodes.empty())
        recordingNodes.erase(recordingNodes.begin());
    recordingNodes.push_back(std::move(node));
}

void GameManager::Record_Redo(const Callback& callback) {
    const LevelManager* board = LevelManager::instance();
    if (isRedoing || recordingNodes.empty() || (board && board->IsReceiving()) || !UIManager::isGameplaying) {
        if (callback) callback(false);
        return;
    }
    isRedoing = true;
    const Record record = recordingNodes.back();
    recordingNodes.pop_back();
    TubeController* sender = record.senderTube.get();
    TubeController* receiver = record.receiverTube.get();
    if (sender && receiver) {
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
        if (UIManager* ui = UIManager::instance()) {
            --UIManager::movesUsed;
            ui->SetStarBarAndText();
        }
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
