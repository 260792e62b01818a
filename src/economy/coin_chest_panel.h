// The coin chest (content/ui/CoinChest.json): its bar on the main menu fills with the stars wins
// add to levels' bests, and at `coinChestAmount` stars the chest in its panel opens for its coins.
//
// The payout and the emptied chest are stored together at the tap; the coin pictures then only
// carry the stored coins to the counter. The chest's button has its own guard: a second tap
// before the pictures fly pays nothing more.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "economy/held_payout.h"
#include "economy/savings_content.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/signal.h"

namespace platform {
class Animator;
class GameObject;
class Image;
struct PanelLayout;
class Text;
}  // namespace platform

namespace data::fly_ins {
class CurrencyCollector;
}

namespace economy {

class CoinChestPanel : public flow::Panel {
public:
    static constexpr const char* kLayout = "CoinChest";
    static constexpr double kGiveDelay = 0.1;

    explicit CoinChestPanel(flow::UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "coin chest"; }
    // Reads the chest's numbers, builds the panel and its bar on the main menu, and refreshes at
    // the start-up, after a win's commit and after the star gift. Broken numbers: no chest at all.
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override;
    // Esc closes it, as its close button does.
    flow::Back back() override;

    // Stars needed to open the chest (content), 0 when the chest is not offered.
    float coinChestAmount = 0;
    platform::GameObject* coinChestPanel = nullptr;
    platform::Image* mmCoinChestBar = nullptr;
    platform::Text* mmCoinChestText = nullptr;
    // The menu's chest picture: open once full.
    platform::Image* mmCoinChestIcon = nullptr;
    platform::Animator* mmCoinChestAnim = nullptr;
    platform::Image* coinChestBar = nullptr;
    platform::Text* coinChestStarCount = nullptr;
    platform::GameObject* coinChestBtn = nullptr;
    platform::GameObject* coinChestInfo = nullptr;
    platform::GameObject* coinChestOpened = nullptr;
    platform::GameObject* ccpOpenedCoins = nullptr;
    platform::GameObject* coinChestClosed = nullptr;
    data::fly_ins::CurrencyCollector* coinChest_CC = nullptr;

    bool offered() const { return content_.has_value() && coinChestPanel; }
    // The coins the chest pays (content).
    int coins() const { return content_ ? content_->coins : 0; }

    void SetCoinChestBar();
    // The menu bar's tap: the panel opens.
    void UI_CCP_OpenCoinChest();
    void UI_CCP_CloseBtn();
    // Opens a full chest: pays and empties it in one commit; the coins fly 0.1 s later.
    void UI_CCP_BuyCoinChest();
    void GiveCoinChestReward();

private:
    static constexpr flow::Handler<CoinChestPanel> kHandlers[] = {
        {"UI_CCP_OpenCoinChest", &CoinChestPanel::UI_CCP_OpenCoinChest},
        {"UI_CCP_CloseBtn", &CoinChestPanel::UI_CCP_CloseBtn},
        {"UI_CCP_BuyCoinChest", &CoinChestPanel::UI_CCP_BuyCoinChest},
    };

    void close();
    void makeCoins(const platform::PanelLayout& layout);

    std::optional<CoinChestContent> content_;
    std::vector<platform::Subscription> subscriptions_;
    // Stored at the tap, shown when the pictures fly.
    HeldPayout held_;
    // Between the tap and the pictures' start.
    bool giving_ = false;
};

}  // namespace economy
