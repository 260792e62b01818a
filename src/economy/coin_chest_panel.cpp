// The coin chest, its panel and its bar on the main menu.
#include "economy/coin_chest_panel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "board/player_keys.h"
#include "data/fly_ins/currency_collector.h"
#include "data/wallet.h"
#include "economy/savings_widgets.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace economy {
namespace {

namespace keys = board::keys;

// 50 -> "50", 12.5 -> "12.5": the shortest text that reads back as the same number.
std::string shortest(float value) {
    // Not std::to_chars: the web build's standard library has no floating-point form of it.
    char text[64];
    // Tries more decimals until the text reads back as the same float: 12.5 gives "12" at 0
    // decimals, which reads back as 12, then "12.5" at 1, which matches.
    for (int decimals = 0; decimals < 9; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    // Reached by values that need more than 8 decimals, such as very small ones; nine significant
    // digits are enough to identify any float.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

// Looks up the widgets once and keeps the pointers for the later refreshes. A widget the layout
// lacks leaves its pointer null, so the code that uses one has to allow for that.
void CoinChestPanel::build() {
    content_ = loadCoinChest(ui_.engine());
    // Without its numbers the chest is not offered at all.
    const SavingsPanel built = loadSavingsPanel(ui_, kLayout, "mmCoinChestBar", content_.has_value());
    mmCoinChestBar = built.bar.fill;
    mmCoinChestText = built.bar.count;
    mmCoinChestIcon = built.bar.icon;
    mmCoinChestAnim = built.bar.anim;
    // Content and panel stand or fall together: with either one absent the content is dropped as
    // well, and neither the wallet counter nor the refresh hooks below are set up.
    if (!built.panel || !content_) {
        content_.reset();
        return;
    }
    coinChestAmount = static_cast<float>(content_->stars);
    const platform::Panel& panel = *built.panel;
    coinChestPanel = &panel.gameObject();
    coinChestBar = panel.findWidget<platform::Image>("coinChestBar");
    coinChestStarCount = panel.findWidget<platform::Text>("coinChestStarCount");
    coinChestBtn = panel.findWidget("coinChestBtn");
    coinChestInfo = panel.findWidget("coinChestInfo");
    coinChestOpened = panel.findWidget("coinChestOpened");
    ccpOpenedCoins = panel.findWidget("ccpOpenedCoins");
    coinChestClosed = panel.findWidget("coinChestClosed");
    const std::vector<std::pair<std::string, int>> numbers = {{"stars", content_->stars}, {"coins", content_->coins}};
    fillIn(panel.findWidget<platform::Text>("coinChestInfo"), numbers);
    fillIn(panel.findWidget<platform::Text>("coinChestBtnText"), numbers);
    if (auto* counter = panel.findWidget<platform::Text>("ccpCoinText"))
        data::Wallet::addCounter(data::Wallet::kCoins, platform::handleTo(*counter));
    // The collector sits on the object that holds its pictures, so hiding that object cuts a run
    // short. Without the widget coinChest_CC stays null, and a payout then lands without pictures.
    if (ccpOpenedCoins) {
        coinChest_CC = &ccpOpenedCoins->addComponent<data::fly_ins::CurrencyCollector>();
        coinChest_CC->items = makePictures(ui_, *built.layout, "ccpCoin", *ccpOpenedCoins, content_->pictures);
        if (platform::GameObject* target = panel.findWidget("ccpCoinIcon"))
            coinChest_CC->targetPoint = platform::handleTo(*target);
    }
    // The stored stars are read afresh on each refresh, so the bar needs one at start-up and one
    // whenever savings are stored.
    ui_.onStartUp(flow::StartUpStep::SetCoinChestBar, [this] { SetCoinChestBar(); });
    subscriptions_.emplace_back(flow::UIManager::savingsStored, [this] { SetCoinChestBar(); });
}

bool CoinChestPanel::isOpen() const { return coinChestPanel && coinChestPanel->activeSelf(); }

// Closes without the click sound that the close button plays.
flow::Back CoinChestPanel::back() {
    close();
    return flow::Back::Handled;
}

// Rebuilds the menu bar and the panel from the stored stars, giving_ and the collector's state, so
// it can be called at any time, with the panel open or closed. With 60 stars and a chest of 50 the
// fill passed on is 1.2, the text starts "60/50" and the chest counts as full.
void CoinChestPanel::SetCoinChestBar() {
    if (!offered()) return;
    const int s = keys::CoinChestStars().get(ui_.engine().prefs());
    const float a = coinChestAmount;
    const float fill = static_cast<float>(s) / a;
    setFill(mmCoinChestBar, fill);
    setFill(coinChestBar, fill);
    const std::string count = std::to_string(s) + "/" + shortest(a) + "<sprite=\"Star\" index=0>";
    if (coinChestStarCount) coinChestStarCount->setText(count);
    if (mmCoinChestText) mmCoinChestText->setText(count);
    const bool full = static_cast<float>(s) >= a;
    // The payout empties the stars, but enough new ones could be stored before the pictures start;
    // giving_ keeps the button hidden until then.
    flow::setActive(coinChestBtn, full && !giving_);
    flow::setActive(coinChestInfo, !full);
    // Pictures on their way to the counter are the flight's until they land.
    if (coinChest_CC && !coinChest_CC->isMoving)
        for (const auto& coin : coinChest_CC->items) flow::setActive(coin.get(), full);
    flow::setActive(coinChestOpened, full);
    // Must stay active while pictures fly even though the stars are already 0: hiding it would end
    // the run early.
    flow::setActive(ccpOpenedCoins, full || (coinChest_CC && coinChest_CC->isMoving));
    flow::setActive(coinChestClosed, !full);
    if (mmCoinChestIcon) mmCoinChestIcon->sprite = full ? "UI/ChestOpen" : "UI/ChestClosed";
    if (full) beat(mmCoinChestAnim);
}

void CoinChestPanel::UI_CCP_OpenCoinChest() {
    if (!offered() || isOpen()) return;
    flow::playClick();
    SetCoinChestBar();
    coinChestPanel->setActive(true);
    flow::UIManager::showInterstitial();
}

void CoinChestPanel::UI_CCP_CloseBtn() {
    if (!isOpen()) return;
    flow::playClick();
    close();
}

// The payout was stored when the button was pressed, so cancelling the delayed call loses no
// coins, only the animation. giving_ is cleared before the refresh, which would otherwise keep the
// button hidden on a full chest.
void CoinChestPanel::close() {
    if (!isOpen()) return;
    // A payout whose pictures have not started lands on the counters at once.
    ui_.cancelInvoke("GiveCoinChestReward");
    giving_ = false;
    held_.release();
    coinChestPanel->setActive(false);
    SetCoinChestBar();
    flow::UIManager::showInterstitial();
}

// Refuses while an earlier payout is waiting or still flying, so one chest can't be paid twice and
// a running flight is not restarted.
void CoinChestPanel::UI_CCP_BuyCoinChest() {
    if (!isOpen() || giving_ || (coinChest_CC && coinChest_CC->isMoving)) return;
    platform::PrefStore& prefs = ui_.engine().prefs();
    if (static_cast<float>(keys::CoinChestStars().get(prefs)) < coinChestAmount) return;
    giving_ = true;
    flow::playClick();
    // The hold has to come before the write, because AddCurrency refreshes the counters. With 200
    // coins stored and 100 paid, the store then has 300 and the counters still show 200.
    const float paid = static_cast<float>(content_->coins);
    // The counters show the coins as the pictures bring them.
    held_.hold(data::Wallet::kCoins, paid);
    // Every star goes, those above the chest's size too.
    prefs.transaction([&] {
        // One transaction for both changes, so the stars are not spent without the coins being
        // paid.
        keys::CoinChestStars().set(prefs, 0);
        data::Wallet::AddCurrency(prefs, paid, data::Wallet::kCoins);
    });
    // Only the button is hidden here. A whole SetCoinChestBar would find 0 stars and no flight
    // yet, and would hide the pictures before they could start.
    flow::setActive(coinChestBtn, false);
    // close() cancels this call by its name, so the two strings must match.
    ui_.invoke("GiveCoinChestReward", kGiveDelay, [this] { GiveCoinChestReward(); });
}

// Takes the amount back from the panel's own hold and hands it to the collector, which holds it in
// flight from DoStart on. With no collector, or the panel closed, releasing the hold is all the
// payout still needs.
void CoinChestPanel::GiveCoinChestReward() {
    giving_ = false;
    const float amount = held_.release();
    if (!coinChest_CC || !isOpen()) {
        SetCoinChestBar();
        return;
    }
    coinChest_CC->currencyName = keys::Currency(data::Wallet::kCoins).name();
    // Set for each payout, since the collector returns it to 0 after a run.
    coinChest_CC->amountToAdd = amount;
    // The refresh runs for a finished flight and for one cut short alike; with the stars at 0 it
    // brings back the closed chest.
    coinChest_CC->DoStart([this](bool done) {
        if (done) ui_.engine().log().info("Sended");
        SetCoinChestBar();
    });
}

}  // namespace economy
