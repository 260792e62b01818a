// The premium section.
#include "economy/shop_premium.h"

#include <algorithm>
#include <string>

#include "board/player_keys.h"
#include "data/fly_ins/coins_collector.h"
#include "data/wallet.h"
#include "economy/not_enough_message.h"
#include "economy/rand_buy_panel.h"
#include "platform/anim/tweens.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"

namespace economy {
namespace {

// Fills the premium section and carries out its sales: coins for gems, power-up packs for gems,
// and coins for a video. build() finds the widgets and offers a table only if it matches its
// buttons one to one; the buy methods then use the same arrays with numbers that start at 1. Gems
// are spent first and the goods added after, within one store transaction. Coins are paid through
// a flying-coins collector when there is one, and otherwise straight into the wallet.
data::fly_ins::CoinsCollector* collectorOn(const platform::Panel& panel, const std::string& name, platform::GameObject* target) {
    return data::fly_ins::CoinsCollector::addTo(panel.findWidget(name), target, 10);
}

std::string gemPrice(float gems) { return "<sprite=\"Gem\" index=0> " + priceText(gems); }

// Any other name counts as hints. stockDefault branches in the same way, and the two must agree,
// or a pack would start from another stock's default.
board::keys::IntKey stockKey(const std::string& stock) {
    if (stock == "UndoMoves") return board::keys::UndoMoves();
    if (stock == "EmptyTubes") return board::keys::EmptyTubes();
    return board::keys::HintCounts();
}

// What the stock reads as before the pack is added, when nothing is stored yet.
int stockDefault(const std::string& stock) {
    if (stock == "UndoMoves") return board::keys::kUndoMovesPurchaseDefault;
    if (stock == "EmptyTubes") return board::keys::kEmptyTubesPurchaseDefault;
    return board::keys::kHintCountsPurchaseDefault;
}

}  // namespace

void ShopPremium::build(const platform::Panel& panel) {
    shopPremiumScroll = panel.findWidget<platform::ScrollView>("shopPremiumScroll");
    shopPremiumContent = panel.findWidget<platform::RectTransform>("shopPremiumContent");
    // The order is the argument of UI_Main_SpSnapPoint: 0 is coins, 1 is packs. The end of build()
    // also relies on place 1 being the packs.
    sections = {panel.findWidget<platform::RectTransform>("spCoinsSection"),
                panel.findWidget<platform::RectTransform>("spPacksSection")};
    platform::GameObject* coinIcon = panel.findWidget("shCoinIcon");
    platform::Log& log = ui_.engine().log();

    int found = 0;
    for (int i = 0; i < kPackages; ++i) {
        const std::string name = "gemsToCoins" + std::to_string(i + 1);
        packageButtons[static_cast<size_t>(i)] = panel.findWidget<platform::Button>(name);
        packageCollectors[static_cast<size_t>(i)] = collectorOn(panel, name + "Fly", coinIcon);
        found += packageButtons[static_cast<size_t>(i)] != nullptr;
    }
    // A table that does not match its buttons would sell one package for another's price.
    const bool packagesOk = static_cast<int>(content_.gemPackages.size()) == kPackages && found == kPackages;
    // An empty table just means that no packages are offered, so the buttons are hidden without an
    // error. Only a table with entries that fail to match is logged.
    if (!packagesOk && !content_.gemPackages.empty())
        log.error(std::string(kShopRefusedLine) + "gemPackages: " + std::to_string(content_.gemPackages.size()) +
                  " packages for " + std::to_string(found) + " buttons; no packages");
    for (int i = 0; i < kPackages; ++i) {
        platform::Button* button = packageButtons[static_cast<size_t>(i)];
        if (!button) continue;
        button->gameObject().setActive(packagesOk);
        if (!packagesOk) continue;
        // Reached only when the table has exactly kPackages entries, so the index fits.
        const GemPackage& package = content_.gemPackages[static_cast<size_t>(i)];
        const std::string name = "gemsToCoins" + std::to_string(i + 1);
        if (auto* text = panel.findWidget<platform::Text>(name + "Text")) text->setText(priceText(package.coins));
        if (auto* text = panel.findWidget<platform::Text>(name + "Price")) text->setText(gemPrice(package.gems));
    }

    found = 0;
    // Stores each button and counts it in the same expression. The inner parentheses matter:
    // without them the result of the comparison would be assigned, not the button.
    for (int i = 0; i < kPacks; ++i)
        found += (packButtons[static_cast<size_t>(i)] =
                      panel.findWidget<platform::Button>("gemsToPowerup" + std::to_string(i + 1))) != nullptr;
    // Packs are all or nothing, like the packages: one missing button hides the rest.
    const bool packsOk = static_cast<int>(content_.powerUpPacks.size()) == kPacks && found == kPacks;
    if (!packsOk && !content_.powerUpPacks.empty())
        log.error(std::string(kShopRefusedLine) + "powerUpPacks: " + std::to_string(content_.powerUpPacks.size()) +
                  " packs for " + std::to_string(found) + " buttons; no packs");
    for (int i = 0; i < kPacks; ++i) {
        platform::Button* button = packButtons[static_cast<size_t>(i)];
        if (!button) continue;
        button->gameObject().setActive(packsOk);
        if (!packsOk) continue;
        const PowerUpPack& pack = content_.powerUpPacks[static_cast<size_t>(i)];
        if (auto* text = panel.findWidget<platform::Text>("gemsToPowerup" + std::to_string(i + 1) + "Price"))
            text->setText(gemPrice(pack.gems));
    }
    // The section and the button that jumps to it go away with the packs, so no jump leads to an
    // empty section.
    if (platform::GameObject* section = sections[1] ? &sections[1]->gameObject() : nullptr) section->setActive(packsOk);
    if (platform::GameObject* jump = panel.findWidget("spPacksJump")) jump->setActive(packsOk);

    shopAdCcB = collectorOn(panel, "shopRewardFly", coinIcon);
    // A reward of zero coins hides its button; ShopVideoReward tests the amount again, as it can
    // also be reached from the coin panel.
    if (platform::GameObject* video = panel.findWidget("shopRewardBtn")) video->setActive(content_.videoCoins > 0);
    if (auto* text = panel.findWidget<platform::Text>("shopRewardText"))
        text->setText("看视频 <sprite=\"Coin\" index=0> +" + priceText(content_.videoCoins));
}

void ShopPremium::UI_Premium_GemsToCoinsBuy(int packageNum) {
    flow::playClick();
    // Tests the table's size again, since build() hides the buttons of a table that does not match
    // but leaves its entries in place. Package 1 is entry 0.
    if (packageNum < 1 || packageNum > kPackages || static_cast<int>(content_.gemPackages.size()) != kPackages) return;
    const size_t i = static_cast<size_t>(packageNum - 1);
    data::fly_ins::CoinsCollector* collector = packageCollectors[i];
    // A tap while its coins still fly would pay twice for one look.
    if (collector && collector->running()) return;
    const GemPackage& package = content_.gemPackages[i];
    platform::PrefStore& prefs = ui_.engine().prefs();
    // Asked before the transaction so that a short balance can be answered with a message at the
    // button. Spend still has the last word inside.
    if (data::Wallet::balance(prefs, data::Wallet::kGems) < package.gems) {
        if (packageButtons[i]) message_.show(ui_, packageButtons[i]->gameObject(), content_.notEnoughGems);
        return;
    }
    // Gems and coins change in one commit. When Spend refuses, the early return skips the payout.
    prefs.transaction([&] {
        if (!data::Wallet::Spend(prefs, package.gems, data::Wallet::kGems)) return;
        if (collector)
            collector->payAndFly(prefs, package.coins);
        else
            data::Wallet::AddCurrency(prefs, package.coins, data::Wallet::kCoins);
    });
}

void ShopPremium::UI_Premium_GemsToPowerupBuy(int packNum) {
    flow::playClick();
    // A pack the table does not have spends nothing.
    if (packNum < 1 || packNum > kPacks || static_cast<int>(content_.powerUpPacks.size()) != kPacks) return;
    const size_t i = static_cast<size_t>(packNum - 1);
    const PowerUpPack& pack = content_.powerUpPacks[i];
    platform::PrefStore& prefs = ui_.engine().prefs();
    if (data::Wallet::balance(prefs, data::Wallet::kGems) >= pack.gems) {
        prefs.transaction([&] {
            if (!data::Wallet::Spend(prefs, pack.gems, data::Wallet::kGems)) return;
            const board::keys::IntKey stock = stockKey(pack.stock);
            // Adds to the stored count or, if none is stored yet, to the purchase default: with a
            // default of 5, a pack of 3 would store 8.
            stock.set(prefs, stock.get(prefs, stockDefault(pack.stock)) + pack.added);
        });
    } else if (packButtons[i]) {
        message_.show(ui_, packButtons[i]->gameObject(), content_.notEnoughGems);
    }
    // The counters are refreshed after a refused purchase as well as after a completed one.
    ui_.SetUndoCount();
    ui_.SetXtraTubeCount();
    ui_.SetHintCount();
}

void ShopPremium::UI_Shop_RewardBtn() {
    // The mark set below turns away further taps until ShopVideoReward clears it, so one press
    // cannot schedule two rewards.
    if (flow::UIManager::lastBtnPressed == kVideoGuard) return;
    flow::playClick();
    flow::UIManager::lastBtnPressed = kVideoGuard;
    ui_.invoke("ShopVideoReward", 0.1, [this] { ShopVideoReward(); });
    flow::UIManager::showInterstitial();
}

void ShopPremium::ShopVideoReward() {
    // Cleared before the amount is tested, so the button answers again even when nothing is paid.
    flow::UIManager::lastBtnPressed.clear();
    // The negation also stops an amount that is not a number.
    if (!(content_.videoCoins > 0)) return;
    platform::PrefStore& prefs = ui_.engine().prefs();
    if (shopAdCcB)
        shopAdCcB->payAndFly(prefs, content_.videoCoins);
    else
        data::Wallet::AddCurrency(prefs, content_.videoCoins, data::Wallet::kCoins);
}

void ShopPremium::UI_Main_SpSnapPoint(int section) {
    flow::playClick();
    if (section < 0 || section >= static_cast<int>(sections.size())) return;
    platform::RectTransform* target = sections[static_cast<size_t>(section)];
    if (!shopPremiumScroll || !shopPremiumContent || !target) return;
    // The section's title comes to the top of the view, as far as the list reaches: a jump to
    // the last section stops with the list's end at the view's bottom, not past it.
    const platform::Rect content = shopPremiumContent->rect();
    const platform::Rect title = target->rect();
    // `y + height` is a top edge, so this is how far the title lies under the content's top: edges
    // at 1000 and 400 give 600. The target is that less the margin, and the clamp keeps it at 0
    // when the margin is larger than the distance, as for a section at the very top.
    const float below = (content.y + content.height) - (title.y + title.height);
    // The content's top rests at the view's top at 0 and rises with anchoredPosition.y.
    const float to = std::clamp(below - kSnapMargin, 0.0f, shopPremiumScroll->scrollRange());
    // The lambdas capture nothing and work on the transform handed to them, so the tween holds no
    // reference to this call's locals.
    ui_.engine().tweens().tweenFloat<platform::RectTransform>(
        platform::handleTo(*shopPremiumContent), [](const platform::RectTransform& rt) { return rt.anchoredPosition.y; },
        [](platform::RectTransform& rt, float y) { rt.anchoredPosition.y = y; }, to, kSnapSeconds);
}

}  // namespace economy
