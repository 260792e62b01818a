// The three routines of a pour: the carry to the receiver's mouth, the receiver counting portions
// in and the sender counting them out, tilting back and running the board checks. They are paced
// by the skin's animation events and hold handles, so a board torn down mid-pour ends them cleanly.
#include <algorithm>
#include <cmath>

#include "board/game_manager.h"
#include "board/level_manager.h"
#include "board/main_manager.h"
#include "board/tube_controller.h"
#include "board/tube_data.h"
#include "board/board_events.h"
#include "board/play_state.h"
#include "platform/anim/animator.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace board {

using platform::Handle;
using platform::Routine;
using platform::Vec3;

namespace {

// Runs a pour as three overlapping coroutines: the carry starts the receiver's routine once the
// tilt has ended, and that one starts the sender's. The board state takes the whole pour at the
// tap, while filledColors on both tubes follows portion by portion, so the tubes trail the state
// until the pour is over. The routines wait on fields set from outside them, such as isTiltEnd and
// currRecPortionNum. After a wait, a tube has to be fetched again through its handle before use,
// because it may be gone.
float tiltOf(const TubeController& tube) {
    return tube.data ? std::abs(GameManager::GetEulerAngle(tube.data->apparentAngle())) : 0.0f;
}

void flipBack(platform::GameObject* back, bool negative) {
    if (!back) return;
    Vec3 scale = back->transform().localScale();
    // Works from the absolute value, so repeating a call with the same argument never flips the
    // part back.
    scale.x = negative ? -std::abs(scale.x) : std::abs(scale.x);
    back->transform().setLocalScale(scale);
}

}  // namespace

void GameManager::startPour(TubeController& sender, TubeController& receiver) {
    // Listed before the routine starts, because ReceiverWait uses the length of this list to tell
    // whether other pours are still under way.
    receiver.sendersList.push_back(platform::handleTo(sender));
    startRoutine(MoveSenderToReceiver(sender, receiver));
    tempFillerTube = {};
}

Routine GameManager::MoveSenderToReceiver(TubeController& sender, TubeController& receiver) {
    // The reference parameters hold only until the first wait; the handles are what can be asked
    // afterwards.
    const Handle<TubeController> senderT = platform::handleTo(sender);
    const Handle<TubeController> receiverT = platform::handleTo(receiver);
    TubeController* s = &sender;
    TubeController* r = &receiver;
    if (!s->data) co_return;
    PlayState::availableMoves.clear();
    // Still inside the accepting tap: the state takes the pour at once.
    const int maxSR = LevelManager::boardState.pour(*s, *r);
    // Portions promised but not yet counted in. ReceiverWait moves them over one at a time, so
    // filledColors plus tempReceiving stays constant: 1 + 2, then 2 + 1, then 3 + 0.
    r->tempReceiving += maxSR;
    s->portionsToSend = maxSR;
    currRecord = Record{senderT, receiverT, s->CurrLiqColor(), maxSR};
    Record_AddNode(currRecord);
    // Taken from the fill before the pour; it is the full tilt against which the carry measures
    // its progress.
    const float endZ = tiltAngleFor(s->filledColors);
    s->isSendingStart = true;
    s->SendingWater(true);
    s->CancelSendingInvoke();
    const Vec3 target = r->GetNearFillPoint(*s);
    // A pour point on the receiver's positive x side means the sender has to lean the other way,
    // so it is mirrored, and its back part with it.
    if (r->transform().inverseTransformPoint(target).x > 0) {
        s->isFliped = true;
        s->transform().setLocalScale({-1, 1, 1});
        flipBack(s->data->tubeBack, true);
    }
    if (currMode != CurrMode::Timed) {
        ++LevelManager::boardState.movesUsed;
        BoardEvents::movesChanged.raise();
    }
    // Cleared before the trigger, or a value left from an earlier pour would end the carry on its
    // first frame.
    s->data->isTiltEnd = false;
    if (s->data->anim) s->data->anim->setTrigger("Tilt_" + std::to_string(s->filledColors));
    // The carry owns the position from here; a lift still gliding would fight it.
    engine().tweens().killTarget(s->gameObject());
    const Vec3 from = s->transform().position();

    while (true) {
        co_await platform::nextFrame();
        s = senderT.get();
        if (!s || !s->data) co_return;
        if (s->data->isTiltEnd) break;
        // Progress follows the tilt angle, not the clock, which keeps movement and animation
        // together. If endZ were 80, a tilt of 20 would put the tube a quarter of the way.
        const float t = std::clamp(tiltOf(*s) / endZ, 0.0f, 1.0f);
        s->transform().setPosition(from + t * (target - from));
    }
    // The tilt can be reported as ended before the fraction reaches 1, so the last stretch is
    // closed here.
    s->transform().setPosition(target);
    LevelManager* board = LevelManager::instance();
    if (board && board->RemainColToSort() <= 1) BoardEvents::pauseAllowed.raise(false);
    if (TubeController* to = receiverT.get()) startRoutine(ReceiverWait(*s, *to, maxSR));
}

Routine GameManager::ReceiverWait(TubeController& sender, TubeController& receiver, int maxSR) {
    const Handle<TubeController> senderT = platform::handleTo(sender);
    const Handle<TubeController> receiverT = platform::handleTo(receiver);
    // The sender's routine starts first and runs up to its own first wait. No portion has been
    // counted out yet when the colour is read below.
    startRoutine(SenderWait(sender, receiver, maxSR));
    TubeController* s = senderT.get();
    TubeController* r = receiverT.get();
    if (!s || !r) co_return;
    if (MainManager* main = MainManager::instance()) main->PlayOneShot("WaterPour");
    if ((s->haveKey || r->haveKey) && keyObj) {
        // Cleared on both tubes, whichever held the key, so a later pour does not announce it
        // again.
        s->haveKey = false;
        r->haveKey = false;
        if (keyObj) BoardEvents::keyPicked.raise(keyObj.get());
    }
    r->SetColorOnIndexToOnward(s->CurrLiqColor());
    for (int portion = 0; portion < maxSR; ++portion) {
        // Has to come before the count goes up, since the starting point of the animation is taken
        // from the old count. With 2 portions it starts at 0.5, and the wait below ends when
        // currRecPortionNum reaches 3.
        PlayReceiverAnimCut(*r);
        ++r->filledColors;
        r->SetTubeFoamColor();
        --r->tempReceiving;
        // A named awaiter: GCC 12 destroys non-trivial temporaries of a co_await expression twice.
        platform::UntilAwaiter filled = platform::until([receiverT] {
            const TubeController* tube = receiverT.get();
            // A vanished tube also satisfies the condition; otherwise the routine would wait
            // forever.
            return !tube || !tube->data || tube->data->currRecPortionNum == tube->filledColors;
        });
        co_await filled;
        r = receiverT.get();
        if (!r) co_return;
    }
    // With several senders pouring into one tube, only the last one still listed plays the closing
    // animation, so an earlier finisher does not cut off a pour in progress.
    if (r->sendersList.size() <= 1 && r->data && r->data->anim) {
        if (r->IsColorsWillMatch()) {
            r->SetTubeOnMatch(true);
            r->data->anim->setTrigger("Start_4_Shine");
        } else {
            r->data->anim->setTrigger("Start_" + std::to_string(r->filledColors));
        }
    }
    r->WaterReceived();
    auto& senders = r->sendersList;
    // By now s may point to a destroyed tube, so it is only compared and never dereferenced.
    const auto mine = std::find_if(senders.begin(), senders.end(), [&](const auto& h) { return h.get() == s; });
    if (mine != senders.end()) senders.erase(mine);
}

Routine GameManager::SenderWait(TubeController& sender, TubeController& receiver, int maxSR) {
    const Handle<TubeController> senderT = platform::handleTo(sender);
    const Handle<TubeController> receiverT = platform::handleTo(receiver);
    TubeController* s = &sender;
    TubeController* r = &receiver;
    if (!s->data) co_return;
    const float endZ = tiltAngleFor(s->filledColors);
    Flow* flow = r->GetFlow();
    const platform::Color liquid = s->CurrLiqColor();
    Vec3 streamScale{1, 1, 1};
    if (flow) {
        if (flow->flowRd) flow->flowRd->color = liquid;
        if (flow->flowScaler) {
            // The original scale is kept once, because the loop below overwrites y every frame and
            // needs the unchanged x and z.
            streamScale = flow->flowScaler->transform().localScale();
            streamScale.x = s->isFliped ? -std::abs(streamScale.x) : std::abs(streamScale.x);
            flow->flowScaler->transform().setPosition(r->startPos);
        }
    }
    if (r->data && r->data->particleParent)
        if (auto* bubbles = r->data->particleParent->getComponentInChildren<platform::SpriteRenderer>(true))
            bubbles->color = liquid;
    // Chosen once at the full tilt and followed from then on; without such a point, the tube's own
    // position stands in.
    platform::GameObject* lip = s->GetCurrTopPoint(GetEulerAngle(s->data->apparentAngle()));
    const auto lipPoint = [](platform::GameObject* l, const TubeController& t) {
        return l ? l->transform().position() : t.transform().position();
    };
    if (flow && flow->flowPar) flow->flowPar->setActive(true);

    for (int portion = 0; portion < maxSR; ++portion) {
        PlaySenderAnimCut(*s);
        // One above the count is a value that cannot end the loop, so a leftover match from before
        // is not taken for a finished portion. With 3 portions it is set to 4, and the wait lasts
        // until it reads 3.
        s->data->currPortionNum = s->filledColors + 1;
        while (s->data->currPortionNum != s->filledColors) {
            r = receiverT.get();
            if (r && flow && flow->flowScaler) {
                const float lipY = lipPoint(lip, *s).y;
                flow->flowScaler->transform().setPosition({r->startPos.x, lipY, r->startPos.z});
                // The stream hangs from the lip and is as long as the gap to the liquid: a lip at
                // 2.0 over a surface at -0.5 gives 2.5. It shortens as the receiver fills.
                flow->flowScaler->transform().setLocalScale(
                    {streamScale.x, std::abs(lipY - r->LiquidSurfaceY()), streamScale.z});
            }
            if (r && r->data && r->data->particleParent) {
                r->data->particleParent->setActive(true);
                r->SetBubbleOnTop();
            }
            co_await platform::nextFrame();
            s = senderT.get();
            if (!s || !s->data) co_return;
        }
        --s->filledColors;
        --s->portionsToSend;
        s->LerpFoamColor();
    }
    r = receiverT.get();
    // The flow object was obtained from the receiver, so it is touched only while the receiver
    // still exists.
    if (flow && flow->flowPar && r) flow->flowPar->setActive(false);
    if (r && r->data && r->data->particleParent) r->data->particleParent->setActive(false);
    const Vec3 tiltBackFrom = s->transform().position();
    s->data->isTiltRev = false;
    // The counts have already dropped, so the trigger names what is left: 4 portions less 2 gives
    // "Tilt_R_2".
    if (s->data->anim) s->data->anim->setTrigger("Tilt_R_" + std::to_string(s->filledColors));
    // An undo may set the tube upright while it tilts back; the tilt-back then never reports.
    bool tiltingBack = false;
    while (!s->data->isTiltRev) {
        // The trigger may not have taken effect in the first frames, so leaving the state counts
        // as an end only after it has been seen once.
        const bool inTiltBack = s->data->anim && s->data->anim->currentState().starts_with("Tilt_R_");
        if (inTiltBack)
            tiltingBack = true;
        else if (tiltingBack)
            break;
        // The carry's fraction reversed: it grows from 0 to 1 as the tube comes upright, leading
        // from the pour position back to startPos.
        const float t = std::clamp(1.0f - tiltOf(*s) / endZ, 0.0f, 1.0f);
        s->transform().setPosition(tiltBackFrom + t * (s->startPos - tiltBackFrom));
        co_await platform::nextFrame();
        s = senderT.get();
        if (!s || !s->data) co_return;
    }
    s->transform().setPosition(s->startPos);
    s->data->isTiltRev = false;
    if (s->data->anim) s->data->anim->setTrigger("Start_" + std::to_string(s->filledColors));
    s->isFliped = false;
    s->transform().setLocalScale({1, 1, 1});
    flipBack(s->data->tubeBack, false);
    s->isSendingStart = false;
    s->SendingWater(false);
    s->tubeStage = TubeStage::Idle;

    co_await platform::endOfFrame();
    LevelManager* board = LevelManager::instance();
    r = receiverT.get();
    if (r && r->IsColorsMatched() && board) board->ReCountSortedTubes();
    board = LevelManager::instance();
    // While another pour is running nothing is announced, so with parallel pours the last one to
    // finish reports the board as settled.
    if (PlayState::isGameplaying && board && board->RemainColToSort() >= 2 && !board->IsReceiving() &&
        !board->IsSending()) {
        BoardEvents::settled.raise();
        BoardEvents::pauseAllowed.raise(true);
    }
    // Play is tested again after the settled event, and the loss is held back while another tube
    // is still sending. Timed mode counts no moves, so it cannot be lost this way.
    if (LevelManager::boardState.RemainingMoves() < 1 && PlayState::isGameplaying && currMode != CurrMode::Timed &&
        !(board && board->IsSending()))
        BoardEvents::lost.raise();
}

void GameManager::PlaySenderAnimCut(TubeController& senderT) {
    const int n = senderT.filledColors;
    if (n < 1 || n > 4) {
        engine().log().error("Unknow filled lvl=>" + std::to_string(n));
        return;
    }
    // The clip is entered a quarter later for each portion already missing: 4 portions start at 0,
    // 3 at 0.25 and 1 at 0.75.
    if (senderT.data && senderT.data->anim) senderT.data->anim->play("FullAnim", (4 - n) * 0.25);
}

void GameManager::PlayReceiverAnimCut(TubeController& receiverT) {
    platform::Animator* anim = receiverT.data ? receiverT.data->anim : nullptr;
    // A clip already running is left to play on through the next portions; starting it again would
    // make the liquid jump.
    if (anim && anim->isInState("Receive_Full")) return;
    const int n = receiverT.filledColors;
    if (n < 0 || n > 3) {
        engine().log().error("Unknow receive lvl=>" + std::to_string(n));
        return;
    }
    if (anim) anim->play("Receive_Full", n * 0.25);
}

}  // namespace board
