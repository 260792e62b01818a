// UIManager's hint search on the live board: the search itself is the level toolchain's; here
// the charges, the hint button, the blinking tubes and the dead-end notice.
#include <optional>

#include "board/player_keys.h"
#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "flow/gameplay_panel.h"
#include "flow/power_ups.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "levels/hint_search.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"

namespace flow {
namespace {

// Finds the pours the live board still allows and, when asked to show one, spends a hint charge
// and sets its two tubes blinking. The tubes go into the search as a view in the same order, and
// moves come back as positions in that list, so list, view and moves must come from the same call.
// UIManager keeps the outcome as handles in availableMoves and blinkingTubes. An empty result
// leads to the dead-end notice instead.
void blink(board::TubeController* tube, const char* trigger, float arrowY) {
    if (!tube || !tube->data) return;
    if (tube->data->blinkAnim) tube->data->blinkAnim->setTrigger(trigger);
    if (platform::GameObject* arrow = tube->data->blinkArrow) {
        arrow->transform().setLocalScale({1, arrowY, 1});
        arrow->setActive(true);
    }
}

// Gives -1 for a tube that is not on the live board, which includes a record whose handle gives
// null.
int indexIn(const std::vector<board::TubeController*>& tubes, const board::TubeController* tube) {
    for (size_t i = 0; i < tubes.size(); ++i)
        if (tubes[i] == tube) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool UIManager::CheckSingleColorToEmpty(const board::TubeController& source, const board::TubeController& destin) {
    return levels::CheckSingleColorToEmpty(levels::hintTubeOf(source), levels::hintTubeOf(destin));
}

bool UIManager::CheckSingleToManyColor(const board::TubeController& source, const board::TubeController& destin) {
    return levels::CheckSingleToManyColor(levels::hintTubeOf(source), levels::hintTubeOf(destin));
}

// With show false this only refreshes availableMoves and the button, or starts the dead-end
// notice; no charge is touched.
void UIManager::GetHintMove(bool show) {
    if (!isGameplaying) return;
    platform::PrefStore& prefs = engine().prefs();
    const PowerUps* powerUps = find<PowerUps>();
    platform::Button* hintBtn = powerUps ? powerUps->hintBtn : nullptr;
    // An empty stock is refilled before the search, so a shown hint on 0 charges goes to 3 and
    // then to 2 below. The refill stays even if no move is found.
    if (show && board::keys::HintCounts().get(prefs) <= 0) {
        setInteractable(hintBtn, true);
        board::keys::HintCounts().add(prefs, 3);
        invoke("SetHintCount", 0.1, [this] { SetHintCount(); });
    }
    // Filled in the order of found, because the index chosen from found later picks the entry
    // here.
    availableMoves.clear();
    const std::vector<board::TubeController*> tubes = board::LevelManager::liveTubes();
    const std::vector<levels::HintTube> view = levels::hintView(tubes);
    const std::vector<levels::HintPair> found = levels::findHintMoves(view);
    for (const levels::HintPair& pair : found)
        availableMoves.push_back({platform::handleTo(*tubes[pair.source]), platform::handleTo(*tubes[pair.destination])});
    if (availableMoves.empty()) {
        setInteractable(hintBtn, false);
        if (isGameplaying && !isWonPanelOpened) {
            engine().log().info("No More Moves");
            if (GameplayPanel* gameplay = find<GameplayPanel>(); gameplay && gameplay->gpNmmTxt)
                gameplay->gpNmmTxt->setActive(true);
            // The delay leaves the notice text on screen for two seconds before the panel.
            invoke("ShowNoMorePanel", 2.0, [this] { ShowNoMorePanel(); });
        }
        return;
    }
    if (!show) {
        setInteractable(hintBtn, true);
        return;
    }
    // The latest pour, as positions in tubes; stays empty while nothing has been recorded.
    std::optional<levels::LastPour> last;
    if (!board::GameManager::recordingNodes.empty()) {
        const board::Record& record = board::GameManager::recordingNodes.back();
        last = levels::LastPour{indexIn(tubes, record.senderTube.get()), indexIn(tubes, record.receiverTube.get())};
    }
    const int index = levels::chooseHint(found, view, last,
                                         [this](int count) { return engine().random().range(0, count); });
    // Charged only here, past the early returns, so a dead end or a silent refresh costs nothing.
    board::keys::HintCounts().add(prefs, -1);
    SetHintCount();
    setInteractable(hintBtn, false);
    const board::Move& move = availableMoves[static_cast<size_t>(index)];
    // The scale of -1 turns the source's arrow upside down, so the two arrows point opposite ways.
    blink(move.source.get(), "Blink_S", -1);
    blink(move.destination.get(), "Blink_R", 1);
    blinkingTubes.push_back(move.source);
    blinkingTubes.push_back(move.destination);
}

}  // namespace flow
