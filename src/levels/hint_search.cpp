// The hint search: every legal pour worth making, one move ahead, in board order; shown as a
// hint or, run silently, the dead-end check that starts the no-more-moves path.
#include <cstdint>

#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "board/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"

namespace board {
namespace {

bool pure(const TubeController& tube) { return tube.filledColors == tube.PortionCanSend(); }

void setInteractable(platform::Button* button, bool on) {
    if (button) button->interactable = on;
}

void blink(TubeController* tube, const char* trigger, float arrowY) {
    if (!tube || !tube->data) return;
    if (tube->data->blinkAnim) tube->data->blinkAnim->setTrigger(trigger);
    if (platform::GameObject* arrow = tube->data->blinkArrow) {
        arrow->transform().setLocalScale({1, arrowY, 1});
        arrow->setActive(true);
    }
}

}  // namespace

bool UIManager::CheckSingleColorToEmpty(const TubeController& source, const TubeController& destin) {
    return pure(source) && destin.filledColors == 0;
}

bool UIManager::CheckSingleToManyColor(const TubeController& source, const TubeController& destin) {
    return pure(source) && !pure(destin);
}

int UIManager::SingleToSingleColReturn() const {
    for (size_t i = 0; i < availableMoves.size(); ++i) {
        const TubeController* s = availableMoves[i].source.get();
        const TubeController* d = availableMoves[i].destination.get();
        if (s && d && pure(*s) && pure(*d)) return static_cast<int>(i);
    }
    return -1;
}

int UIManager::ManyToSingleColReturn() const {
    const Record* last = GameManager::recordingNodes.empty() ? nullptr : &GameManager::recordingNodes.back();
    for (size_t i = 0; i < availableMoves.size(); ++i) {
        const TubeController* s = availableMoves[i].source.get();
        const TubeController* d = availableMoves[i].destination.get();
        if (!s || !d || pure(*s) || !pure(*d)) continue;
        const bool reverses = last && (last->senderTube.get() == d || last->receiverTube.get() == s);
        if (!reverses) return static_cast<int>(i);
    }
    return -1;
}

void UIManager::GetHintMove(bool show) {
    if (!isGameplaying) return;
    platform::PrefStore& prefs = engine().prefs();
    if (show && prefs.getInt("HintCounts", 0) <= 0) {
        setInteractable(hintBtn, true);
        prefs.setInt("HintCounts", prefs.getInt("HintCounts", 0) + 3);
        invoke("SetHintCount", 0.1, [this] { SetHintCount(); });
    }
    availableMoves.clear();
    const std::vector<TubeController*> tubes = LevelManager::liveTubes();
    // Tube indices are 8-bit counters: a board holds at most 255 tubes.
    const std::uint8_t count = static_cast<std::uint8_t>(std::min<size_t>(tubes.size(), 255));
    for (std::uint8_t i = 0; i < count; ++i) {
        const TubeController& s = *tubes[i];
        for (std::uint8_t j = 0; j < count; ++j) {
            const TubeController& r = *tubes[j];
            if (i == j || r.filledColors > 3 || s.PortionCanSend() > r.PortionCanReceive() || s.IsColorsMatched() ||
                s.filledColors < 1 || CheckSingleColorToEmpty(s, r) || CheckSingleToManyColor(s, r))
                continue;
            if (exactlyEqual(s.CurrLiqColor(), r.CurrLiqColor()) || r.filledColors == 0)
                availableMoves.push_back({platform::handleTo(*tubes[i]), platform::handleTo(*tubes[j])});
        }
    }
    if (availableMoves.empty()) {
        setInteractable(hintBtn, false);
        if (isGameplaying && !isWonPanelOpened) {
            engine().log().info("No More Moves");
            if (gpNmmTxt) gpNmmTxt->setActive(true);
            invoke("ShowNoMorePanel", 2.0, [this] { ShowNoMorePanel(); });
        }
        return;
    }
    if (!show) {
        setInteractable(hintBtn, true);
        return;
    }
    int index = 0;
    if (availableMoves.size() > 1) {
        index = SingleToSingleColReturn();
        if (index < 0) index = ManyToSingleColReturn();
        if (index < 0) index = engine().random().range(0, static_cast<int>(availableMoves.size()));
    }
    prefs.setInt("HintCounts", prefs.getInt("HintCounts", 0) - 1);
    SetHintCount();
    setInteractable(hintBtn, false);
    const Move& move = availableMoves[static_cast<size_t>(index)];
    blink(move.source.get(), "Blink_S", -1);
    blink(move.destination.get(), "Blink_R", 1);
    blinkingTubes.push_back(move.source);
    blinkingTubes.push_back(move.destination);
}

}  // namespace board
