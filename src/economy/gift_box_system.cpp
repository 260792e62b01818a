// The gift-box panel.
#include "economy/gift_box_system.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/haptics_manager.h"
#include "board/owned_items.h"
#include "board/player_keys.h"
#include "data/fly_ins/coins_collector.h"
#include "data/fly_ins/placement.h"
#include "data/wallet.h"
#include "economy/reward_panels.h"
#include "economy/gift_box.h"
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
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_layout.h"
#include "platform/ui/text.h"

namespace economy {
namespace {

namespace keys = board::keys;
using data::Wallet;

// Deals prizes into a panel of closed boxes and pays each one out as it is tapped. build makes the
// widgets and boxes once; open has prepare reset the visit, then deal prices and the top reward. A
// tap goes through UI_OnBoxClick to storePrize, which writes the prize at once, while the box's
// animation later calls BlastConfetti and boxOpenAnimEnd to show it. In between, coins sit in
// heldCoins until the lid opens or hide lands them. Without content_ neither due nor open
// succeeds.
constexpr int kCollectors = 3;

std::string coinLabel(int coins) { return "<sprite=\"Coin\" index=0> " + std::to_string(coins); }

void showButton(platform::Button* button, bool on) {
    if (button) button->gameObject().setActive(on);
}

void playClip(bool soundOn, const char* clip) {
    if (soundOn) flow::playSound(clip);
}

}  // namespace

// Each refusal leaves content_ empty, which due and open test first. This matters most at the last
// check, where giftBoxPanel is already set: the panel object exists by then, yet open refuses to
// show it.
void GiftBoxSystem::build() {
    content_ = loadGiftBoxes(ui_.engine());
    if (!content_) return;
    const flow::FlowPanel built = flow::loadFlowPanelWithTemplates(ui_, kLayout, false);
    if (!built.panel) {
        content_.reset();
        return;
    }
    const platform::Panel& panel = *built.panel;
    giftBoxPanel = &panel.gameObject();
    boxPrices = content_->prices;
    topRewardPercent = content_->topRewardPercent;
    coinsText = panel.findWidget<platform::Text>("gbCoinsText");
    gemsText = panel.findWidget<platform::Text>("gbGemsText");
    if (coinsText) Wallet::addCounter(Wallet::kCoins, platform::handleTo(*coinsText));
    if (gemsText) Wallet::addCounter(Wallet::kGems, platform::handleTo(*gemsText));
    topRewardText = panel.findWidget<platform::Text>("gbTopRewardText");
    topRewardImage = panel.findWidget<platform::Image>("gbTopRewardImage");
    topRewardSkinText = panel.findWidget("gbTopRewardSkinText");
    continueBtn = panel.findWidget<platform::Button>("gbContinueBtn");
    getMoreKeysBtn = panel.findWidget<platform::Button>("gbMoreKeysBtn");
    infoText = panel.findWidget("gbInfoText");
    keyImages.clear();
    for (int i = 1; i <= content_->keysPerVisit; ++i)
        if (platform::GameObject* key = panel.findWidget("gbKey" + std::to_string(i))) keyImages.push_back(key);
    platform::GameObject* coinIcon = panel.findWidget("gbCoinIcon");
    coinsCollectors.clear();
    for (int i = 1; i <= kCollectors; ++i) {
        platform::GameObject* object = panel.findWidget("gbCoinsCollector" + std::to_string(i));
        // A missing collector is skipped instead of stored as null, so BlastConfetti can use any
        // entry of the list without a check of its own.
        if (!object) continue;
        auto& collector = object->addComponent<data::fly_ins::CoinsCollector>();
        collector.coinsToSpawn = content_->coinsToSpawn;
        collector.minSpawnGap = collector.maxSpawnGap = 0.03f;
        if (coinIcon) collector.targetPos = platform::handleTo(*coinIcon);
        coinsCollectors.push_back(&collector);
    }
    platform::GameObject* grid = panel.findWidget("gbBoxGrid");
    giftBoxes.clear();
    for (int n = 1; grid && n <= content_->boxes; ++n) {
        platform::GameObject* object = platform::instantiateTemplate(ui_.scene(), *built.layout, kBoxTemplate, grid,
                                                                     "giftBox" + std::to_string(n));
        if (!object) break;
        auto& box = object->addComponent<GiftBox>();
        box.boxNumber = n;
        box.anim = object->getComponent<platform::Animator>();
        box.boxObj = object->findDeep("giftBoxLid");
        if (platform::GameObject* price = object->findDeep("giftBoxPrice"))
            box.priceText = price->getComponent<platform::Text>();
        if (platform::GameObject* skin = object->findDeep("giftBoxSkin"))
            box.skinImage = skin->getComponent<platform::Image>();
        box.shine = object->findDeep("giftBoxShine");
        box.skinText = object->findDeep("giftBoxSkinText");
        // The number given to the handler comes back as boxNum and is matched against boxNumber in
        // GetGiftBox, so both must come from the same n.
        if (auto* button = object->getComponent<platform::Button>()) button->setHandler("UI_OnBoxClick", n);
        // Both callbacks capture this, so the system must still exist whenever a box's animation
        // signals.
        box.onBoxOpenEvent = [this](GiftBox& b) { BlastConfetti(b); };
        box.onBoxOpenAnimEnd = [this](GiftBox& b) { boxOpenAnimEnd(b); };
        giftBoxes.push_back(&box);
    }
    if (grid)
        if (auto* group = grid->getComponent<platform::LayoutGroup>()) group->rebuild();
    // A layout without its boxes cannot be played.
    if (static_cast<int>(giftBoxes.size()) != content_->boxes) {
        ui_.engine().log().error("Gift boxes refused, not offered=>" + std::string(kLayout) + ": boxes missing");
        content_.reset();
    }
}

bool GiftBoxSystem::shown() const { return giftBoxPanel && giftBoxPanel->activeSelf(); }

bool GiftBoxSystem::due() const {
    if (!content_ || !giftBoxPanel) return false;
    return keys::PickedKeys().get(ui_.engine().prefs()) >= content_->keysPerVisit;
}

// The set-up runs in the callback, with prepare before ShowChestPanel, so the prizes are dealt and
// the widgets reset before the panel is revealed.
bool GiftBoxSystem::open() {
    if (!content_ || !giftBoxPanel || shown()) return false;
    return OpenChestPanel(ui_, true, [this] {
        prepare();
        ShowChestPanel(ui_, true);
    });
}

void GiftBoxSystem::prepare() {
    platform::PrefStore& prefs = ui_.engine().prefs();
    stopDelayed();
    // A close still waiting for a covered screen would hide the newly prepared panel when its wait
    // ended, so it is stopped first.
    if (close_) ui_.stopRoutine(close_);
    close_ = 0;
    closing_ = false;
    // The sound setting is read once a visit; playClip uses this copy until the next prepare.
    isSoundOn = keys::Audio().get(prefs) == 1;
    showButton(continueBtn, false);
    showButton(getMoreKeysBtn, false);
    flow::setInteractable(continueBtn, true);
    flow::setInteractable(getMoreKeysBtn, true);
    flow::setActive(infoText, true);
    // The visit's keys stay in the store until each is used on a box.
    pickedKeys = content_->keysPerVisit;
    // Caps what this visit may take from the store. With 5 stored keys and 3 a visit, this is 3
    // and the other 2 carry over; a negative stored count is taken as 0.
    storedKeysLeft_ = std::min(pickedKeys, std::max(0, keys::PickedKeys().get(prefs)));
    keysGiven = 0;
    opened_ = 0;
    currCollector = 0;
    // The boxes must be reset before the deal below, which writes their prices and marks the top
    // box.
    for (GiftBox* box : giftBoxes) box->reset();
    giftBoxPanel->setActive(true);
    Wallet::UpdateCurrency(prefs);
    SetKeysImage();
    dealPrices();
    dealTopReward();
}

// Shuffles by giving each price a random sort key and handing the prices out in key order. Prices
// 10, 20, 30 with keys 0.7, 0.2, 0.5 go to the boxes as 20, 30, 10. Each price is used at most
// once, and the loop stops at the shorter of the two lists.
void GiftBoxSystem::dealPrices() {
    platform::Random& random = ui_.engine().random();
    std::vector<std::pair<float, size_t>> order;
    for (size_t i = 0; i < boxPrices.size(); ++i) order.emplace_back(random.range(0.f, 1.f), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < giftBoxes.size() && i < order.size(); ++i) {
        GiftBox& box = *giftBoxes[i];
        box.boxPrice = boxPrices[order[i].second];
        if (box.priceText) box.priceText->setText(coinLabel(box.boxPrice));
    }
}

// Decides separately whether a box holds the top reward and what that reward is. The reward is
// chosen and shown even when no box holds it. The marked box keeps its dealt price in boxPrice,
// but storePrize pays topRewrdValue instead.
void GiftBoxSystem::dealTopReward() {
    platform::Random& random = ui_.engine().random();
    const int g = random.range(0, 101);
    // The comparison includes equality: with topRewardPercent at 30, a draw of 30 still wins and
    // 31 does not.
    canGetTopReward = topRewardPercent >= g;
    if (canGetTopReward && !giftBoxes.empty())
        giftBoxes[static_cast<size_t>(random.range(0, static_cast<int>(giftBoxes.size())))]->isTopRewardBox = true;
    const platform::PrefStore& prefs = ui_.engine().prefs();
    std::vector<int> locked;
    for (int skin : content_->topRewardSkins)
        if (!board::ownsSkin(prefs, skin)) locked.push_back(skin);
    // Also true when the content lists no skins at all; the reward is then coins as well.
    if (locked.empty()) {
        topRewrdValue = content_->topRewardCoins;
        isPriceTopReward = true;
        if (topRewardText) {
            topRewardText->setText(coinLabel(topRewrdValue));
            topRewardText->gameObject().setActive(true);
        }
        if (topRewardImage) topRewardImage->gameObject().setActive(false);
        flow::setActive(topRewardSkinText, false);
        return;
    }
    // From here topRewrdValue is a skin number, not an amount of coins. isPriceTopReward tells the
    // two apart, so the pair must change together.
    topRewrdValue = locked[static_cast<size_t>(random.range(0, static_cast<int>(locked.size())))];
    isPriceTopReward = false;
    if (topRewardText) topRewardText->gameObject().setActive(false);
    // Without its picture the skin is named in words; the prize stands either way.
    topPicture_ = loadSkinPreview(ui_.engine(), topRewardImage, topRewrdValue);
    if (topRewardImage) topRewardImage->gameObject().setActive(topPicture_);
    flow::setActive(topRewardSkinText, !topPicture_);
    if (!topPicture_) return;
    // The marked box takes over the sprite just loaded for the header picture, so BlastConfetti
    // has only to switch the image on.
    for (GiftBox* box : giftBoxes)
        if (box->isTopRewardBox && box->skinImage) box->skinImage->sprite = topRewardImage ? topRewardImage->sprite : "";
}

void GiftBoxSystem::SetKeysImage() {
    // Keys are shown from the front of the row: with 2 left of 3, the first two stay and the third
    // goes dark.
    for (size_t i = 0; i < keyImages.size(); ++i) keyImages[i]->setActive(static_cast<int>(i) < pickedKeys);
}

GiftBox* GiftBoxSystem::GetGiftBox(int boxNum) {
    for (GiftBox* box : giftBoxes)
        if (box->boxNumber == boxNum) return box;
    return nullptr;
}

// Spends one key on one closed box. The prize is stored before any animation starts, so what
// follows in this method is presentation and the choice of the next button. Taps on an open box,
// without keys or during closing cost nothing.
void GiftBoxSystem::UI_OnBoxClick(int boxNum) {
    if (!shown() || closing_ || pickedKeys <= 0) return;
    flow::playClick();
    GiftBox* box = GetGiftBox(boxNum);
    if (!box || box->isBoxOpened) return;
    --pickedKeys;
    storePrize(*box);
    ++opened_;
    // The keys used up, or the boxes (keys left over with every box open would hold the panel).
    const bool closedLeft = opened_ < static_cast<int>(giftBoxes.size());
    if (pickedKeys == 0 || !closedLeft) {
        // A top-up is offered only while one is left and there is a closed box to use it on.
        // Continue then appears after continueDelay; otherwise it is shown at once.
        if (keysGiven < content_->topUps && closedLeft) {
            flow::setActive(infoText, false);
            showButton(getMoreKeysBtn, true);
            flow::setInteractable(getMoreKeysBtn, true);
            if (continueBtn) {
                // delayed_ remembers a single routine, so the earlier one has to be stopped before
                // its id is overwritten.
                stopDelayed();
                delayed_ = ui_.startRoutine(showLater(&continueBtn->gameObject(), true, content_->continueDelay));
            }
        } else {
            flow::setInteractable(getMoreKeysBtn, false);
            showButton(getMoreKeysBtn, false);
            showButton(continueBtn, true);
            flow::setInteractable(continueBtn, true);
        }
    }
    board::HapticsManager::pulseShort();
    playClip(isSoundOn, "keyUseClip");
    for (GiftBox* other : giftBoxes)
        if (!other->isBoxOpened && other->anim) other->anim->setTrigger("Spin");
    if (box->anim) box->anim->setBool("ChestOpen", true);
    box->isBoxOpened = true;
    // The callback reads pickedKeys when it runs, so after two quick taps the row shows the latest
    // count.
    ui_.invoke("SetKeysImage", kKeysImageDelay, [this] { SetKeysImage(); });
}

// The key and what the box holds go into the store together.
void GiftBoxSystem::storePrize(GiftBox& box) {
    platform::PrefStore& prefs = ui_.engine().prefs();
    // The top box pays either a skin or coins. In the skin case the coins value below is just the
    // skin number converted, and must not reach the wallet.
    const bool topSkin = box.isTopRewardBox && !isPriceTopReward;
    const float coins = static_cast<float>(box.isTopRewardBox ? topRewrdValue : box.boxPrice);
    prefs.transaction([&] {
        // Only keys that came from the store are taken out of it. Once storedKeysLeft_ is 0, boxes
        // opened with free top-up keys leave the stored count alone.
        if (storedKeysLeft_ > 0) {
            keys::PickedKeys().set(prefs, std::max(0, keys::PickedKeys().get(prefs) - 1));
            --storedKeysLeft_;
        }
        if (topSkin)
            board::unlockSkin(prefs, topRewrdValue);
        else
            Wallet::AddCurrency(prefs, coins, Wallet::kCoins);
    });
    if (topSkin) {
        ui_.engine().log().info(std::to_string(topRewrdValue) + " num skin unlocked");
        return;
    }
    // Shown on the counter as the box's coins fly in.
    if (coins > 0) {
        // The wallet already has these coins; startFlight keeps the counter behind until a
        // matching land. heldCoins records the debt, so the two lines belong together.
        Wallet::startFlight(Wallet::kCoins, coins);
        box.heldCoins = coins;
    }
}

// Runs when the lid opens. A skin has no coins in flight and ends early; for coins, the held
// amount is given back to the counter and a collector flies it from the price label.
void GiftBoxSystem::BlastConfetti(GiftBox& currGiftBox) {
    if (currGiftBox.shine) currGiftBox.shine->setActive(currGiftBox.isTopRewardBox);
    playClip(isSoundOn, "chestOpenClip");
    if (currGiftBox.isTopRewardBox && !isPriceTopReward) {
        if (currGiftBox.skinImage) currGiftBox.skinImage->gameObject().setActive(topPicture_);
        flow::setActive(currGiftBox.skinText, !topPicture_);
        return;
    }
    if (currGiftBox.isTopRewardBox) ui_.engine().log().info(std::to_string(topRewrdValue) + " Top price");
    const float coins = currGiftBox.heldCoins;
    // Cleared before landing, so that landHeld cannot land the same coins again when the panel
    // closes.
    currGiftBox.heldCoins = 0;
    if (coins > 0) Wallet::land(Wallet::kCoins, coins);
    if (coinsCollectors.empty() || !(coins > 0)) return;
    data::fly_ins::CoinsCollector& collector = *coinsCollectors[static_cast<size_t>(currCollector)];
    collector.totalCoinsToAdd = coins;
    if (currGiftBox.priceText) {
        using data::fly_ins::Space;
        data::fly_ins::placeAt(collector.gameObject(),
                               data::fly_ins::positionOf(currGiftBox.priceText->gameObject(), Space::Canvas), Space::Canvas);
    }
    collector.show();
    // Collectors take turns, so boxes opened in quick succession use different ones: with three,
    // the order is 0, 1, 2, then 0 again.
    currCollector = (currCollector + 1) % static_cast<int>(coinsCollectors.size());
}

// The price label doubles as the result: it appears once the lid picture goes, except for a skin,
// which BlastConfetti has already shown in its place.
void GiftBoxSystem::boxOpenAnimEnd(GiftBox& box) {
    const bool topSkin = box.isTopRewardBox && !isPriceTopReward;
    // The coin top box shows what it paid.
    if (box.isTopRewardBox && isPriceTopReward && box.priceText) box.priceText->setText(coinLabel(topRewrdValue));
    if (box.priceText) box.priceText->gameObject().setActive(!topSkin);
    if (box.boxObj) box.boxObj->setActive(false);
}

void GiftBoxSystem::UI_OnMoreKeysBtn() {
    if (!shown() || closing_ || pickedKeys > 0 || keysGiven >= content_->topUps) return;
    // A second tap before the keys arrive gives nothing more.
    if (ui_.isInvoking("MoreKeysReward")) return;
    flow::playClick();
    ui_.invoke("MoreKeysReward", kMoreKeysDelay, [this] { MoreKeysReward(); });
}

void GiftBoxSystem::MoreKeysReward() {
    // The tests of the button are repeated because the visit may have changed during
    // kMoreKeysDelay.
    if (!shown() || closing_ || pickedKeys > 0 || keysGiven >= content_->topUps) return;
    // storedKeysLeft_ is left as it is, which is what makes these keys free.
    pickedKeys = content_->keysPerVisit;
    ++keysGiven;
    flow::setInteractable(continueBtn, true);
    showButton(getMoreKeysBtn, false);
    SetKeysImage();
}

void GiftBoxSystem::UI_OnContinueBtn() {
    if (!shown() || closing_) return;
    flow::playClick();
    // Set before the fade starts, so box taps, further keys, a second Continue and back are all
    // refused until hide clears it.
    closing_ = true;
    stopDelayed();
    ui_.cancelInvoke("MoreKeysReward");
    CloseChestPanel(ui_);
    close_ = ui_.startRoutine(closeWhenCovered());
}

// Leaving this way does just what Continue does, and only while that button is visible and can be
// pressed.
flow::Back GiftBoxSystem::back() {
    if (closing_) return flow::Back::Refused;
    if (continueBtn && continueBtn->gameObject().activeSelf() && continueBtn->interactable) {
        UI_OnContinueBtn();
        return flow::Back::Handled;
    }
    return flow::Back::Refused;
}

platform::Routine GiftBoxSystem::showLater(platform::GameObject* target, bool show, double delay) {
    // The handle is taken before the wait and resolved after it, so an object destroyed meanwhile
    // is skipped rather than reached through a stale pointer.
    const platform::Handle<platform::GameObject> handle = target ? platform::handleTo(*target) : platform::Handle<platform::GameObject>{};
    co_await platform::realSeconds(delay);
    if (platform::GameObject* object = handle.get()) object->setActive(show);
}

void GiftBoxSystem::stopDelayed() {
    if (delayed_) ui_.stopRoutine(delayed_);
    delayed_ = 0;
}

platform::Routine GiftBoxSystem::closeWhenCovered() {
    flow::UIManager* ui = &ui_;
    // The panel stays active until the fade covers it; hiding it at once would show it vanish.
    co_await platform::until([ui] { return screenCovered(*ui); });
    hide();
}

void GiftBoxSystem::landHeld() {
    for (GiftBox* box : giftBoxes) {
        // Each startFlight needs one land of the same amount. Boxes whose lid has opened hold 0
        // and are passed over.
        if (box->heldCoins > 0) Wallet::land(Wallet::kCoins, box->heldCoins);
        box->heldCoins = 0;
    }
}

void GiftBoxSystem::hide() {
    landHeld();
    // The last tap may have left a key-row update waiting, which has no use once the panel is
    // hidden.
    ui_.cancelInvoke("SetKeysImage");
    if (giftBoxPanel) giftBoxPanel->setActive(false);
    closing_ = false;
    close_ = 0;
}

}  // namespace economy
