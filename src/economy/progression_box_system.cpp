// The progression panel.
#include "economy/progression_box_system.h"

#include <string>
#include <vector>

#include "board/owned_items.h"
#include "board/player_keys.h"
#include "economy/reward_panels.h"
#include "economy/skin_preview.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/services/random.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"

namespace economy {
namespace {

namespace keys = board::keys;

}  // namespace

// Gives one random locked skin in exchange for a full progress bar. due checks the bar and the
// skins, OpenProgressPanel shows the panel through prepare, and a claim waits kClaimDelay before
// GiveProgressReward pays. claimed_ and closing_ steer the rest: the first allows one payout a
// visit and lets back leave, the second blocks input while the panel fades. UI_PP_SkipBtn is the
// way out both before and after the claim.
void ProgressionBoxSystem::build() {
    content_ = loadProgressionBox(ui_.engine());
    if (!content_) return;
    const platform::Panel* panel = flow::loadFlowPanel(ui_, kLayout, false);
    if (!panel) {
        content_.reset();
        return;
    }
    progressionPanel = &panel->gameObject();
    if (platform::GameObject* box = panel->findWidget("ppBox")) progressBoxAnim = box->getComponent<platform::Animator>();
    progSkipBtn = panel->findWidget("ppSkipBtn");
    progRewardBtn = panel->findWidget("ppRewardBtn");
    progClaimBtn = panel->findWidget("ppClaimBtn");
    itemImage = panel->findWidget<platform::Image>("ppItemImage");
    infoText = panel->findWidget("ppInfoText");
    unlockedText = panel->findWidget("ppUnlockedText");
}

bool ProgressionBoxSystem::shown() const { return progressionPanel && progressionPanel->activeSelf(); }

bool ProgressionBoxSystem::ProgressTubeAvail() const {
    if (!content_) return false;
    const platform::PrefStore& prefs = ui_.engine().prefs();
    for (int skin : content_->skins)
        if (!board::ownsSkin(prefs, skin)) return true;
    return false;
}

// The skin test keeps a full bar from opening the panel when every listed skin is owned and there
// is nothing to give.
bool ProgressionBoxSystem::due() const {
    if (!content_ || !progressionPanel) return false;
    return keys::ProgressVal().get(ui_.engine().prefs()) >= 1.0f && ProgressTubeAvail();
}

bool ProgressionBoxSystem::OpenProgressPanel() {
    if (!content_ || !progressionPanel || shown()) return false;
    return OpenChestPanel(ui_, false, [this] {
        prepare();
        ShowChestPanel(ui_, true);
    });
}

void ProgressionBoxSystem::prepare() {
    claimed_ = false;
    closing_ = false;
    given_ = 0;
    // A payout left waiting from before must not fire into the new visit.
    ui_.cancelInvoke("GiveProgressReward");
    flow::setActive(progSkipBtn, true);
    flow::setActive(progRewardBtn, true);
    flow::setActive(progClaimBtn, false);
    flow::setActive(infoText, true);
    flow::setActive(unlockedText, false);
    if (itemImage) itemImage->gameObject().setActive(false);
    progressionPanel->setActive(true);
    if (progressBoxAnim) progressBoxAnim->play("Idle");
}

// Both values are written together and must stay in one transaction with whatever ended the visit.
// With ProgressVal at 0, due stays false until the bar fills again.
void ProgressionBoxSystem::emptyBar() {
    platform::PrefStore& prefs = ui_.engine().prefs();
    keys::ProgValue().set(prefs, content_->laterProgValue);
    keys::ProgressVal().set(prefs, 0);
}

// claimed_ is set only at the payout, so during the delay it is the pending call that shows a
// claim is under way.
void ProgressionBoxSystem::UI_PP_ClaimBtn() {
    // One claim a visit: a second press before the payout gives nothing more.
    if (!shown() || closing_ || claimed_ || ui_.isInvoking("GiveProgressReward")) return;
    flow::playClick();
    ui_.invoke("GiveProgressReward", kClaimDelay, [this] { GiveProgressReward(); });
}

void ProgressionBoxSystem::GiveProgressReward() {
    // Checked again because the panel may have begun to close during the delay.
    if (!shown() || closing_ || claimed_) return;
    platform::PrefStore& prefs = ui_.engine().prefs();
    std::vector<int> locked;
    for (int skin : content_->skins)
        if (!board::ownsSkin(prefs, skin)) locked.push_back(skin);
    if (locked.empty()) return;
    // The upper bound is exclusive: with 3 locked skins the index is 0, 1 or 2. The empty list was
    // ruled out just above.
    const int skin = locked[static_cast<size_t>(ui_.engine().random().range(0, static_cast<int>(locked.size())))];
    // Unlock and empty bar are stored as one, so a quit cannot keep the skin with the bar still
    // full, or lose the bar without the skin.
    prefs.transaction([&] {
        board::unlockSkin(prefs, skin);
        emptyBar();
    });
    claimed_ = true;
    given_ = skin;
    ui_.engine().log().info(std::to_string(skin) + " num skin unlocked");
    flow::setActive(progSkipBtn, false);
    flow::setActive(progRewardBtn, false);
    flow::setActive(progClaimBtn, true);
    flow::setActive(infoText, false);
    flow::setActive(unlockedText, true);
    if (progressBoxAnim) progressBoxAnim->setTrigger("Open");
    if (itemImage) {
        loadSkinPreview(ui_.engine(), itemImage, skin);
        itemImage->gameObject().setActive(true);
    }
    if (keys::Audio().get(prefs) == 1) flow::playSound("boxOpenClip");
}

// Before the payout this gives up the skin, even if a claim is waiting, since the pending call is
// cancelled. After it, the bar is already empty in the store, so the method only closes the panel.
void ProgressionBoxSystem::UI_PP_SkipBtn() {
    if (!shown() || closing_) return;
    flow::playClick();
    closing_ = true;
    ui_.cancelInvoke("GiveProgressReward");
    // Skipped: the skin is forfeit and the bar starts again.
    if (!claimed_) ui_.engine().prefs().transaction([&] { emptyBar(); });
    CloseChestPanel(ui_);
    ui_.startRoutine(closeWhenCovered());
}

flow::Back ProgressionBoxSystem::back() {
    if (claimed_ && !closing_) {
        UI_PP_SkipBtn();
        return flow::Back::Handled;
    }
    return flow::Back::Refused;
}

platform::Routine ProgressionBoxSystem::closeWhenCovered() {
    flow::UIManager* ui = &ui_;
    co_await platform::until([ui] { return screenCovered(*ui); });
    // The panel is switched off only behind the covered screen, and closing_ is released last, so
    // presses during the fade do nothing.
    if (progressionPanel) progressionPanel->setActive(false);
    closing_ = false;
}

}  // namespace economy
