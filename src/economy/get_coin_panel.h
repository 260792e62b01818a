// The get-coin panel (content/ui/GetCoin.json), opened over the shop when a purchase lacks
// coins: its video button pays the shop's coins-for-video reward, 0.1 s later, without a guard.
#pragma once

#include <functional>

namespace platform {
class Behaviour;
class GameObject;
class Panel;
}  // namespace platform

namespace economy {

class GetCoinPanel {
public:
    static constexpr double kRewardDelay = 0.1;

    platform::GameObject* coinNotEnoughPanel = nullptr;
    // Pays the reward (the shop's ShopVideoReward).
    std::function<void()> reward;

    void build(const platform::Panel& panel, float videoCoins);
    void ShowGetCoinPanel();
    void HideGetCoinPanel();
    void GetCoinClick(platform::Behaviour& host);
    bool shown() const;
};

}  // namespace economy
