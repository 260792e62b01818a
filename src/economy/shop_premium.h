// The shop's premium section: gems into coins (four packages, each paid by a coin fly-in) and into
// power-up packs (three), the coins-for-video reward, and the jumps to the list's sections. Each
// accepted tap spends and pays in one store transaction.
#pragma once

#include <array>
#include <vector>

#include "economy/shop_content.h"

namespace platform {
class Button;
class GameObject;
class Panel;
class RectTransform;
class ScrollView;
}  // namespace platform

namespace data::fly_ins {
class CoinsCollector;
}

namespace flow {
class UIManager;
}

namespace economy {

class NotEnoughMessage;

class ShopPremium {
public:
    static constexpr int kPackages = 4;
    static constexpr int kPacks = 3;
    static constexpr const char* kVideoGuard = "VideoReward";
    // Room left above a section's title when the list jumps to it.
    static constexpr float kSnapMargin = 20;
    static constexpr double kSnapSeconds = 1.0;

    platform::ScrollView* shopPremiumScroll = nullptr;
    platform::RectTransform* shopPremiumContent = nullptr;
    std::vector<platform::RectTransform*> sections;
    std::array<platform::Button*, kPackages> packageButtons{};
    std::array<data::fly_ins::CoinsCollector*, kPackages> packageCollectors{};
    std::array<platform::Button*, kPacks> packButtons{};
    data::fly_ins::CoinsCollector* shopAdCcB = nullptr;

    ShopPremium(flow::UIManager& ui, const ShopContent& content, NotEnoughMessage& message)
        : ui_(ui), content_(content), message_(message) {}

    void build(const platform::Panel& panel);

    void UI_Premium_GemsToCoinsBuy(int packageNum);
    void UI_Premium_GemsToPowerupBuy(int packNum);
    void UI_Shop_RewardBtn();
    void ShopVideoReward();
    void UI_Main_SpSnapPoint(int section);

private:
    flow::UIManager& ui_;
    const ShopContent& content_;
    NotEnoughMessage& message_;
};

}  // namespace economy
