// The shop (content/ui/Shop.json): tabs of tube skins, themes and the premium section; pages of
// nine cells that swipe; a random purchase per page, checked, paid, unlocked and put in use at
// the press in one store transaction, then revealed by five picks; the marker on the menu's shop
// button while a page's price is affordable. Opened from the main menu, closed back to it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "economy/get_coin_panel.h"
#include "economy/not_enough_message.h"
#include "economy/rand_buy_panel.h"
#include "economy/shop_content.h"
#include "economy/shop_premium.h"
#include "economy/swipe_shop_tab.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

namespace platform {
class Button;
class GameObject;
class Image;
struct PanelLayout;
}  // namespace platform

namespace economy {

class ShopPanel : public flow::Panel {
public:
    static constexpr const char* kLayout = "Shop";
    static constexpr const char* kGetCoinLayout = "GetCoin";
    static constexpr const char* kMessageLayout = "ShopNotEnough";
    // What minBuyPrice holds while nothing is on sale.
    static constexpr float kNoPrice = 500000;
    static constexpr int kPicks = 5;
    static constexpr double kPickSeconds = 0.15;
    static constexpr float kPickScale = 1.2f;
    static constexpr int kTabs = 3;

    explicit ShopPanel(flow::UIManager& ui);
    ~ShopPanel() override;

    std::string_view name() const override { return "shop"; }
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kIntHandlers);
    }
    bool isOpen() const override { return shown(); }
    flow::Back back() override;

    ShopContent content;
    platform::GameObject* shopPanelB = nullptr;
    platform::GameObject* shopBuyNotif = nullptr;
    platform::GameObject* shopMenuBtn = nullptr;
    std::array<platform::GameObject*, kTabs> tabViews{};
    std::array<platform::Image*, kTabs> tabImages{};
    // The tube pages, then the theme pages, in content order.
    std::vector<std::unique_ptr<RandBuyPanel>> pages;
    SwipeShopTab tubesSwipe;
    SwipeShopTab themesSwipe;
    ShopPremium premium;
    NotEnoughMessage notEnoughGems;
    GetCoinPanel getCoin;
    float minBuyPrice = kNoPrice;
    int currentTab = 0;
    // The cell of each category that shows the in-use look.
    std::array<ShopItems*, 2> currShopItem{};

    bool shown() const;
    // The marker on the menu's shop button: shown while some page's price is at most the coins.
    void CanBuyShopItem();
    // The page checks, in the order the start-up and each purchase run them.
    void TubesPanel1Check();
    void TubesPanel2Check();
    void ThemesPanel1Check();
    void ThemesPanel2Check();
    void pageChecks();
    // Every cell's look from the store; the one in use per category.
    void refreshCells();
    RandBuyPanel* page(std::string_view pageName);

    void UI_Main_ShopBtn();
    void UI_Shop_CloseBtn();
    void UI_Shop_Tab(int tab);
    // The page button (argument: the page's place among the pages).
    void RandBuyListner(int pageIndex);
    // A cell's tap (argument: category * 1000 + item).
    void UI_OnSelectItem(int cellCode);
    void UI_Premium_GemsToCoinsBuy(int packageNum) { premium.UI_Premium_GemsToCoinsBuy(packageNum); }
    void UI_Premium_GemsToPowerupBuy(int packNum) { premium.UI_Premium_GemsToPowerupBuy(packNum); }
    void UI_Shop_RewardBtn() { premium.UI_Shop_RewardBtn(); }
    void UI_Main_SpSnapPoint(int section) { premium.UI_Main_SpSnapPoint(section); }
    void GetCoinClick();
    void HideGetCoinPanel() { getCoin.HideGetCoinPanel(); }

private:
    static constexpr flow::Handler<ShopPanel> kHandlers[] = {
        {"UI_Main_ShopBtn", &ShopPanel::UI_Main_ShopBtn},
        {"UI_Shop_CloseBtn", &ShopPanel::UI_Shop_CloseBtn},
        {"UI_Shop_RewardBtn", &ShopPanel::UI_Shop_RewardBtn},
        {"GetCoinClick", &ShopPanel::GetCoinClick},
        {"HideGetCoinPanel", &ShopPanel::HideGetCoinPanel},
    };
    static constexpr flow::IntHandler<ShopPanel> kIntHandlers[] = {
        {"UI_Shop_Tab", &ShopPanel::UI_Shop_Tab},
        {"RandBuyListner", &ShopPanel::RandBuyListner},
        {"UI_OnSelectItem", &ShopPanel::UI_OnSelectItem},
        {"UI_Premium_GemsToCoinsBuy", &ShopPanel::UI_Premium_GemsToCoinsBuy},
        {"UI_Premium_GemsToPowerupBuy", &ShopPanel::UI_Premium_GemsToPowerupBuy},
        {"UI_Main_SpSnapPoint", &ShopPanel::UI_Main_SpSnapPoint},
    };

    void readContent();
    void buildPages(const platform::PanelLayout& layout, const platform::Panel& panel);
    void buildTab(const platform::PanelLayout& layout, const platform::Panel& panel, ShopCategory category,
                  const char* prefix, SwipeShopTab& swipe);
    void checkSelection();
    void checkPages(ShopCategory category, bool first);
    void checkPage(RandBuyPanel& page);
    platform::Routine ShopBuyRandBtn(RandBuyPanel* page, std::vector<int> picks, int bought);
    void endReveal(RandBuyPanel& page, bool heard);
    void applySelections();
    ShopItems* cell(ShopCategory category, int item);

    std::vector<platform::Subscription> subscriptions_;
    // A purchase's selection is stored at the press and shown once its reveal ends (or the shop
    // closes).
    std::array<bool, 2> pendingApply_{};
    bool anyForSale_ = false;
};

}  // namespace economy
