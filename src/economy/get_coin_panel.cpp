// The get-coin panel.
#include "economy/get_coin_panel.h"

#include <string>

#include "economy/rand_buy_panel.h"
#include "flow/ui_manager.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/panel.h"
#include "platform/ui/text.h"

namespace economy {

// Fills a small panel that offers coins for a video, and pays them through the `reward` callback.
// build has to run first, as it takes the panel's object; until then showing and hiding do nothing
// and shown() is false.
void GetCoinPanel::build(const platform::Panel& panel, float videoCoins) {
    coinNotEnoughPanel = &panel.gameObject();
    const std::string coins = priceText(videoCoins);
    if (auto* text = panel.findWidget<platform::Text>("gcText")) text->setText("看一段视频，获得 " + coins + " 金币");
    if (auto* text = panel.findWidget<platform::Text>("gcVideoText")) text->setText("<sprite=\"Coin\" index=0> +" + coins);
    // Without a reward to pay the video button would promise nothing.
    if (platform::GameObject* video = panel.findWidget("gcVideoBtn")) video->setActive(videoCoins > 0);
}

void GetCoinPanel::ShowGetCoinPanel() {
    if (coinNotEnoughPanel) coinNotEnoughPanel->setActive(true);
}

void GetCoinPanel::HideGetCoinPanel() {
    if (coinNotEnoughPanel) coinNotEnoughPanel->setActive(false);
}

void GetCoinPanel::GetCoinClick(platform::Behaviour& host) {
    HideGetCoinPanel();
    // A copy goes into the delayed call, so it needs neither this object nor an unchanged `reward`
    // when it runs.
    std::function<void()> pay = reward;
    // The host keeps the timer, since this class is not a Behaviour and has no invoke of its own.
    host.invoke("ShopVideoReward", kRewardDelay, [pay] {
        if (pay) pay();
    });
    flow::UIManager::showInterstitial();
}

bool GetCoinPanel::shown() const { return coinNotEnoughPanel && coinNotEnoughPanel->activeSelf(); }

}  // namespace economy
