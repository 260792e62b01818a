// The gems bank, its panel and its bar on the main menu.
#include "economy/gems_bank_panel.h"

#include <string>

#include "board/player_keys.h"
#include "data/wallet.h"
#include "economy/safe_anim_receiver.h"
#include "economy/savings_widgets.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace economy {
namespace {

namespace keys = board::keys;

}  // namespace

// Shows the stored gem count on the menu bar and in the panel, and pays it out through the safe.
// SetGemsBank redraws both places from the store, at the start-up, on savingsStored, and when the
// panel opens or closes. GiveGemsBankReward commits the payout and starts the safe's animation,
// whose end comes back through GbGemsSended for a last refresh. While the safe reports that it is
// paying, a refresh leaves its animator alone and keeps the button and the info hidden.
void GemsBankPanel::build() {
    content_ = loadGemsBank(ui_.engine());
    // Without its numbers the bank is not offered at all.
    const SavingsPanel built = loadSavingsPanel(ui_, kLayout, "mmGemsBankBar", content_.has_value());
    mmGemsBankBar = built.bar.fill;
    mmGemsBankText = built.bar.count;
    mmGemsBankAnim = built.bar.anim;
    // The numbers are dropped even when only the panel is missing, so offered() and content()
    // agree that there is no bank.
    if (!built.panel || !content_) {
        content_.reset();
        return;
    }
    const platform::Panel& panel = *built.panel;
    gbPanel = &panel.gameObject();
    gbGemsCount = panel.findWidget<platform::Text>("gbGemsCount");
    gbGemsBar = panel.findWidget<platform::Image>("gbGemsBar");
    gbInfo = panel.findWidget("gbInfo");
    gbBuyBtn = panel.findWidget("gbBuyBtn");
    fillIn(panel.findWidget<platform::Text>("gbInfo"), {{"openAt", content_->openAt}, {"max", content_->max}});
    if (auto* counter = panel.findWidget<platform::Text>("gbGemText"))
        data::Wallet::addCounter(data::Wallet::kGems, platform::handleTo(*counter));
    if (platform::GameObject* safe = panel.findWidget("gbSafe")) {
        gbSafeAnim = safe->getComponent<platform::Animator>();
        gbSafe = &safe->addComponent<SafeAnimReceiver>();
        if (platform::GameObject* heap = panel.findWidget("gbGems"))
            gbSafe->gems = makePictures(ui_, *built.layout, "gbGem", *heap, content_->pictures);
        if (platform::GameObject* target = panel.findWidget("gbGemIcon")) gbSafe->targetPoint = platform::handleTo(*target);
        gbSafe->onSended = [this] { GbGemsSended(); };
    }
    ui_.onStartUp(flow::StartUpStep::SetGemsBank, [this] { SetGemsBank(false); });
    // Passing isOpen() refreshes the numbers without opening a closed panel or closing an open
    // one.
    subscriptions_.emplace_back(flow::UIManager::savingsStored, [this] { SetGemsBank(isOpen()); });
}

bool GemsBankPanel::isOpen() const { return gbPanel && gbPanel->activeSelf(); }

flow::Back GemsBankPanel::back() {
    close();
    return flow::Back::Handled;
}

void GemsBankPanel::SetGemsBank(bool open) {
    if (!offered()) return;
    flow::setActive(gbPanel, open);
    const int c = keys::GemBankCount().get(ui_.engine().prefs());
    // 50 gems with a max of 200 fill a quarter of the bar; max must not be zero here.
    const float fill = static_cast<float>(c) / static_cast<float>(content_->max);
    setFill(mmGemsBankBar, fill);
    setFill(gbGemsBar, fill);
    const std::string count = "<sprite=\"Gem\" index=0> " + std::to_string(c);
    if (gbGemsCount) gbGemsCount->setText(count);
    if (mmGemsBankText) mmGemsBankText->setText(std::to_string(c) + "/" + std::to_string(content_->max));
    // Full means the opening amount, not the cap: with openAt 100 and max 200 the button appears
    // at a half-filled bar.
    const bool full = c >= content_->openAt;
    // While the safe pays, its state is the payout's.
    const bool paying = gbSafe && gbSafe->paying();
    if (gbSafeAnim && !paying) gbSafeAnim->setTrigger(full ? "Full" : "Empty");
    flow::setActive(gbBuyBtn, full && !paying);
    flow::setActive(gbInfo, !full && !paying);
    if (full) beat(mmGemsBankAnim);
}

void GemsBankPanel::UI_GB_OpenGB() {
    if (!offered() || isOpen()) return;
    flow::playClick();
    SetGemsBank(true);
}

void GemsBankPanel::UI_GB_CloseBtn() {
    if (!isOpen()) return;
    flow::playClick();
    close();
}

void GemsBankPanel::close() {
    // back() calls this without a check of its own, so a closed panel has to be harmless here.
    if (!isOpen()) return;
    // What is still held or flying lands on the counters; the stored payout stays paid.
    if (gbSafe) gbSafe->stop();
    SetGemsBank(false);
}

void GemsBankPanel::GiveGemsBankReward() {
    // A second tap during a payout ends here, before the store is touched.
    if (!isOpen() || !gbSafe || gbSafe->paying()) return;
    platform::PrefStore& prefs = ui_.engine().prefs();
    // Checked again at the tap: only a bank that holds enough opens, and it pays what it holds.
    const int held = keys::GemBankCount().get(prefs);
    if (held < content_->openAt) return;
    // One reading serves the safe, the check and the wallet, so the gems shown match the gems
    // stored: from 120 held, the safe gets 120, the bank 0 and the wallet 120 more.
    gbSafe->pay(static_cast<float>(held));
    // Emptying without paying would lose the gems, and paying without emptying would let them be
    // paid again, so both go in one transaction.
    prefs.transaction([&] {
        keys::GemBankCount().set(prefs, 0);
        data::Wallet::AddCurrency(prefs, static_cast<float>(held), data::Wallet::kGems);
    });
    // This path does not call SetGemsBank, so the button is hidden directly; GbGemsSended redraws
    // the count and the bars later.
    flow::setActive(gbBuyBtn, false);
    if (gbSafeAnim) gbSafeAnim->setTrigger("OpenS");
}

void GemsBankPanel::GbGemsSended() {
    if (gbSafeAnim) gbSafeAnim->setTrigger("Close");
    // Passing true keeps the panel up, now showing the count left in the store.
    SetGemsBank(true);
}

}  // namespace economy
