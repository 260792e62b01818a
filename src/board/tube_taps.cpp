// The tap rules of a tube: lift, put down, refuse, pour, join a running pour; and the helpers the
// pour routines use on each tube.
#include <algorithm>
#include <cmath>

#include "board/game_manager.h"
#include "board/haptics_manager.h"
#include "board/level_manager.h"
#include "board/main_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "board/tutorial_manager.h"
#include "board/board_events.h"
#include "board/play_state.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/timers.h"
#include "platform/input/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/text.h"

namespace board {

using platform::Vec3;

namespace {

// Starting and cancelling the put-down timer must use the same name, or the cancel finds nothing
// to stop.
constexpr const char* kPutDownTimer = "SendingCheck";
constexpr const char* kTutorialText = "点击右侧试管倒水";

// Takes the feedback as a member pointer so that the check for a missing MainManager sits in one
// place; without one the tap simply goes without feedback.
void playFeedback(void (MainManager::*feedback)()) {
    if (MainManager* main = MainManager::instance()) (main->*feedback)();
}

// Puts the lifted tube back where it rests; nothing is lifted afterwards.
void putBack(TubeController& lifted) {
    // The timer goes first, or SendingCheck could still run later and act on a tube that is
    // already down.
    lifted.CancelSendingInvoke();
    GameManager::tempFillerTube = {};
    lifted.SetTubePos(lifted.startPos);
    lifted.tubeStage = TubeStage::Idle;
}

// The tutorial's gate: false when this tap must do nothing.
bool passTutorialGate(TubeController& tube) {
    TutorialManager* step = tube.getComponent<TutorialManager>();
    if (!step) return false;
    if (TutorialManager::lastTut.get() == step) return false;
    // A tube answers only when the first number in its list equals the shared counter. With the
    // counter at 0, a tube holding 0 and 2 accepts a tap, moves the counter to 1 and keeps 2; it
    // is refused until another tube has taken step 1.
    if (step->vals.empty() || TutorialManager::tutorialVal != step->vals.front()) return false;
    // Must be read before lastTut is set below, since an empty lastTut is what marks the first
    // tap.
    const bool firstTap = !TutorialManager::lastTut;
    ++TutorialManager::tutorialVal;
    TutorialManager::lastTut = platform::handleTo(*step);
    step->vals.erase(step->vals.begin());
    BoardEvents::tutorialStepped.raise(TutorialManager::tutorialVal, firstTap ? kTutorialText : "");
    if (firstTap) {
        LevelManager* board = LevelManager::instance();
        if (auto* text = board ? board->gameObject().getComponentInChildren<platform::Text>(true) : nullptr)
            text->setText(kTutorialText);
    }
    return true;
}

}  // namespace

void TubeController::Shake() {
    if (anim) anim->setTrigger("WrongClick");
}

void TubeController::ClickedOnTube() {
    GameManager* game = GameManager::instance();
    const bool tutorial = game && game->isTutorialLvl;
    if (!tutorial && GameManager::currMode != CurrMode::Timed && LevelManager::boardState.RemainingMoves() <= 0) return;
    // Passing the gate already advances the tutorial, so it is asked once per tap and only after
    // the check for moves left.
    if (tutorial && !passTutorialGate(*this)) return;

    TubeController* lifted = GameManager::tempFillerTube.get();
    // Nothing lifted: lift this tube, or refuse an empty or finished one.
    if (tubeStage == TubeStage::Idle && !lifted) {
        if (filledColors <= 0) {
            engine().log().info("You can't pick an empty tube");
            Shake();
            playFeedback(&MainManager::EmptyTubeClicked);
        } else if (IsColorsMatched()) {
            if (LevelManager* board = LevelManager::instance()) board->ReCountSortedTubes();
            Shake();
            playFeedback(&MainManager::EmptyTubeClicked);
        } else {
            tubeStage = TubeStage::Sending;
            // Any earlier timer is dropped before the new one starts, so one lift has one
            // countdown of kPutDownSeconds.
            CancelSendingInvoke();
            invoke(kPutDownTimer, kPutDownSeconds, [this] { SendingCheck(); });
            SetTubePos(transform().position() + Vec3{0, MainManager::tubeHeightUp, 0});
            GameManager::tempFillerTube = platform::handleTo(*this);
            SwitchOffBlinking();
        }
        return;
    }
    if (tubeStage == TubeStage::Sending) {
        // A second tap puts the tube down only while its pour has not begun; once isSendingStart
        // is set the tap just gives a pulse.
        if (lifted && !isSendingStart) {
            CancelSendingInvoke();
            GameManager::tempFillerTube = {};
            SetTubePos(startPos);
            tubeStage = TubeStage::Idle;
        } else {
            HapticsManager::pulseShort();
        }
        return;
    }
    // Idle with nothing lifted and Sending have both returned above, so only Receiving can get
    // here.
    if (!lifted) {  // Receiving, nothing lifted
        HapticsManager::pulseShort();
        return;
    }
    // Something is lifted and this tube is Idle or Receiving. The board's state already holds
    // every accepted pour, so room and colour are judged as the tube will be once they end.
    const BoardState& state = LevelManager::boardState;
    const int into = state.indexOf(*this);
    // indexOf is checked for a negative answer before the cast, which would otherwise turn it into
    // a huge index. A tube the state does not know counts as having no room.
    const bool room = into >= 0 && state.contents[static_cast<size_t>(into)].room() >= 1;
    if (!room) {
        if (tubeStage != TubeStage::Receiving) {
            Shake();
            playFeedback(&MainManager::FilledTubeClicked);
        }
        putBack(*lifted);
        HapticsManager::pulseShort();
        return;
    }
    const bool legal = state.portionsToPour(*lifted, *this) > 0;
    HapticsManager::pulseShort();
    // Joining a pour that is already running into this tube.
    if (!sendersList.empty() && tubeStage != TubeStage::Idle) {
        if (legal && game) {
            game->startPour(*lifted, *this);
        } else {
            playFeedback(&MainManager::FilledTubeClicked);
            putBack(*lifted);
        }
        return;
    }
    // A fresh pour into an idle tube.
    if (legal && game) {
        // The stage is set before startPour, so whatever that call reads already sees this tube as
        // receiving.
        tubeStage = TubeStage::Receiving;
        game->startPour(*lifted, *this);
    } else {
        playFeedback(&MainManager::FilledTubeClicked);
        Shake();
        lifted->Shake();
        putBack(*lifted);
    }
}

void TubeController::SendingCheck() {
    const GameManager* game = GameManager::instance();
    // A tube whose pour has begun is left to the pour, and in a tutorial level a lifted tube stays
    // up until it is tapped.
    if (isSendingStart || (game && game->isTutorialLvl)) return;
    CancelSendingInvoke();
    // Cleared only if it still names this tube, so a different tube lifted in the meantime stays
    // lifted.
    if (GameManager::tempFillerTube.get() == this) GameManager::tempFillerTube = {};
    tubeStage = TubeStage::Idle;
    SetTubePos(startPos);
}

void TubeController::CancelSendingInvoke() { cancelInvoke(kPutDownTimer); }

void TubeController::SetTubePos(Vec3 targetPos) {
    platform::Tweens& tweens = engine().tweens();
    // Running tweens on the tube are ended first, so that a quick lift and put-down do not pull it
    // towards two places at once.
    tweens.killTarget(gameObject());
    tweens.move(gameObject(), targetPos, 0.15);
}

void TubeController::SwitchOffBlinking() {
    for (const auto& handle : PlayState::blinkingTubes) {
        TubeController* tube = handle.get();
        // A handle can outlive its tube, and a tube may have no visual part; both are passed over,
        // and the list is emptied at the end either way.
        if (!tube || !tube->data) continue;
        if (tube->data->blinkAnim) tube->data->blinkAnim->setTrigger("Blink_E");
        if (tube->data->blinkArrow) tube->data->blinkArrow->setActive(false);
    }
    PlayState::blinkingTubes.clear();
}

Vec3 TubeController::GetNearFillPoint(const TubeController& sender) const {
    if (!data || !data->fillPoints[0] || !data->fillPoints[1]) return transform().position();
    const Vec3 from = sender.transform().position();
    // Distance is measured in x and y only, so depth has no say; on a tie the first fill point
    // wins.
    const auto planeDistance = [&](const platform::GameObject* point) {
        const Vec3 p = point->transform().position();
        return std::hypot(p.x - from.x, p.y - from.y);
    };
    const platform::GameObject* nearer =
        planeDistance(data->fillPoints[1]) < planeDistance(data->fillPoints[0]) ? data->fillPoints[1] : data->fillPoints[0];
    return nearer->transform().position();
}

platform::GameObject* TubeController::GetCurrTopPoint(float dataTubeAngle) const {
    if (!data) return nullptr;
    const bool mirrored = transform().localScale().x < 0;
    // A negative x scale swaps the sides: an angle of -30 picks the right lip on a plain tube and
    // the left one on a mirrored tube. An angle of exactly 0 picks the left lip in both.
    const bool right = mirrored ? dataTubeAngle > 0 : dataTubeAngle < 0;
    return right ? data->topPointRight : data->topPointLeft;
}

Flow* TubeController::GetFlow() {
    if (!data || data->flows.empty()) return nullptr;
    // Steps on before choosing, so that successive pours take different streams: with three flows
    // and flowIndex at 0, the calls give 1, 2, then 0. With one flow the answer is always that
    // one.
    flowIndex = flowIndex + 1 >= static_cast<int>(data->flows.size()) ? 0 : flowIndex + 1;
    return &data->flows[static_cast<size_t>(flowIndex)];
}

void TubeController::SetBubbleOnTop() {
    if (!data || !data->particleParent) return;
    platform::Transform& bubbles = data->particleParent->transform();
    Vec3 position = bubbles.position();
    // Only the height changes, to just above the current surface; x and z stay, and partPos keeps
    // the position that was set.
    position.y = LiquidSurfaceY() + 0.03f;
    bubbles.setPosition(position);
    partPos = position;
}

void TubeController::SetTubeOnMatch() { SetTubeOnMatch(IsColorsMatched()); }

void TubeController::SetTubeOnMatch(bool isMatch) {
    if (data && data->tickMark.size() > 3 && data->tickMark[3]) data->tickMark[3]->setActive(isMatch);
    // The delayed call holds a handle rather than a pointer, because the manager may be gone by
    // the time the 0.3 seconds are over.
    platform::Handle<MainManager> main = MainManager::inst;
    engine().timers().after(0.3, [main] {
        if (MainManager* m = main.get()) m->PlayCorkPop();
    });
}

void TubeController::WaterReceived() {
    // With two or more senders still listed the tube stays Receiving; only the last one lets it go
    // Idle. The list itself is not changed here.
    if (sendersList.size() <= 1) {
        tubeStage = TubeStage::Idle;
        tempReceiving = 0;
    }
}

void TubeController::SendingWater(bool isSendeing) {
    // While sending, the tube's collider is off and it sorts at 2, above tubes resting at 0. The
    // same call with false undoes both, so each true needs its false.
    if (col) col->setEnabled(!isSendeing);
    if (sg) sg->sortingOrder = isSendeing ? 2 : 0;
}

}  // namespace board
