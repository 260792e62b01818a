// The gems bank (content/ui/GemsBank.json): every win that adds stars puts gems into it, up to
// its cap; from its opening amount the safe in its panel opens and pays everything it holds.
//
// The payout and the emptied bank are stored together at the tap, after checking again that the
// bank holds enough; the safe's animation then only carries the stored gems to the counter.
#pragma once

#include <optional>
#include <vector>

#include "economy/savings_content.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/signal.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace economy {

class SafeAnimReceiver;

class GemsBankPanel : public flow::Panel {
public:
    static constexpr const char* kLayout = "GemsBank";

    explicit GemsBankPanel(flow::UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "gems bank"; }
    // Reads the bank's numbers, builds the panel and its bar on the main menu, and refreshes at
    // the start-up and after a win's commit. Broken numbers: no bank at all.
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
    }
    bool isOpen() const override;
    // Esc closes it, as its close button does.
    flow::Back back() override;

    platform::GameObject* gbPanel = nullptr;
    platform::Animator* gbSafeAnim = nullptr;
    SafeAnimReceiver* gbSafe = nullptr;
    platform::Text* gbGemsCount = nullptr;
    platform::Image* mmGemsBankBar = nullptr;
    platform::Text* mmGemsBankText = nullptr;
    platform::Animator* mmGemsBankAnim = nullptr;
    platform::Image* gbGemsBar = nullptr;
    platform::GameObject* gbInfo = nullptr;
    platform::GameObject* gbBuyBtn = nullptr;

    bool offered() const { return content_.has_value() && gbPanel; }
    const std::optional<GemsBankContent>& content() const { return content_; }

    // Refreshes the bank, and shows (true) or hides its panel.
    void SetGemsBank(bool open);
    // The menu bar's tap.
    void UI_GB_OpenGB();
    void UI_GB_CloseBtn();
    // The safe's open button: pays what the bank holds when it holds enough.
    void GiveGemsBankReward();
    // The last gem has landed.
    void GbGemsSended();

private:
    static constexpr flow::Handler<GemsBankPanel> kHandlers[] = {
        {"UI_GB_OpenGB", &GemsBankPanel::UI_GB_OpenGB},
        {"UI_GB_CloseBtn", &GemsBankPanel::UI_GB_CloseBtn},
        {"GiveGemsBankReward", &GemsBankPanel::GiveGemsBankReward},
    };

    void close();

    std::optional<GemsBankContent> content_;
    std::vector<platform::Subscription> subscriptions_;
};

}  // namespace economy
