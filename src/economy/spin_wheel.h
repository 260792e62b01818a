// The spin wheel (content/ui/SpinWheel.json, content/ui/SpinPanel.json, content/wheel.json): a
// free spin every 24 hours from "SpinTime", more for an ad. The menu's button carries the
// countdown (`TimerDailySpin`) or "正在旋转!" once the spin is free; while no free spin is due
// the button opens the spin panel (its countdown and a spin for an ad), else the wheel.
//
// A spin draws the prize first, then turns the wheel so that it stops under the stopper. The
// prize, the stamp of a free spin and "SpinWithAd" cleared are stored in one transaction when the
// turn ends; the images then only carry it to the counters. Nothing is stored before: a kill
// during the turn leaves the spin to take again. Close is locked from the spin until the last
// image lands.
#pragma once

#include <optional>
#include <vector>

#include "economy/spin_draw.h"
#include "economy/wheel_content.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace platform {
class Button;
class GameObject;
struct PanelLayout;
class Text;
}  // namespace platform

namespace economy {

class Countdown;

class SpinWheel : public flow::Panel {
public:
    static constexpr const char* kLayout = "SpinWheel";
    static constexpr const char* kSpinLayout = "SpinPanel";
    static constexpr int spinGapHours = 24;
    static constexpr const char* kSpinNow = "正在旋转!";

    explicit SpinWheel(flow::UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "spin wheel"; }
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override;
    // Closes the wheel or the spin panel; refused while a spin runs.
    flow::Back back() override;

    bool offered() const { return content_.has_value() && wheelPanel; }
    bool wheelOpen() const;
    bool spinPanelOpen() const;
    // From the spin until the last image lands.
    bool locked() const { return spinning_ || flying_ > 0; }
    const WheelContent* content() const { return content_ ? &*content_ : nullptr; }
    // The item the last draw picked (`SpinWheel.spinItem`).
    std::optional<size_t> spinItem() const { return spinItem_; }
    // The wheel's turn in degrees, counter-clockwise as the canvas turns it.
    float wheelAngle() const;
    // The item whose segment stands under the stopper at the wheel's present angle.
    size_t itemUnderStopper() const;

    // The menu's part.
    void SpinWheelCheck();
    void UI_Spin_OpenWheel();
    void UI_Spin_SpinWithAd();
    void UI_Spin_CloseBtn();
    void SpinRewardReturn();
    // Called after each free-spin stamp; nothing to do.
    void SetSpinNotification() {}

    // The wheel's part.
    void UI_OnSpinClick();
    void UI_SpinWithAd();
    void UI_CloseBtn();

    platform::GameObject* mmSpinBtn = nullptr;
    platform::Text* mmSpinTimerText = nullptr;
    Countdown* mmSpinTimer = nullptr;
    platform::GameObject* spinPanel = nullptr;
    Countdown* spinTimer = nullptr;
    platform::GameObject* wheelPanel = nullptr;
    platform::GameObject* spinWheel = nullptr;
    platform::GameObject* stopper = nullptr;
    platform::Button* spinBtn = nullptr;
    platform::Button* spinWithAdBtn = nullptr;
    platform::Button* crossBtn = nullptr;
    platform::GameObject* spinNowBg = nullptr;
    platform::GameObject* timerBg = nullptr;
    Countdown* wheelTimer = nullptr;
    platform::Text* coinsTxt = nullptr;
    platform::Text* gemsTxt = nullptr;
    platform::Text* undoTxt = nullptr;
    platform::Text* xtraTubeTxt = nullptr;
    platform::Text* hintsTxt = nullptr;

private:
    static constexpr flow::Handler<SpinWheel> kHandlers[] = {
        {"UI_Spin_OpenWheel", &SpinWheel::UI_Spin_OpenWheel}, {"UI_Spin_SpinWithAd", &SpinWheel::UI_Spin_SpinWithAd},
        {"UI_Spin_CloseBtn", &SpinWheel::UI_Spin_CloseBtn},   {"UI_OnSpinClick", &SpinWheel::UI_OnSpinClick},
        {"UI_SpinWithAd", &SpinWheel::UI_SpinWithAd},         {"UI_CloseBtn", &SpinWheel::UI_CloseBtn},
    };

    bool due() const;
    void buildWheel(const platform::PanelLayout& layout);
    void placeOnWheel(float angle);
    void openWheel();
    void showWaiting();
    void refreshCounters();
    void FakeRotaion();
    void GiveReward();
    void MoveRewardImages(const SpinItem& item);
    void RewardImageSent();
    platform::GameObject* targetOf(SpinItemName kind) const;

    std::optional<WheelContent> content_;
    std::vector<platform::Handle<platform::GameObject>> earnImages_;
    std::vector<platform::GameObject*> targets_;
    std::vector<platform::GameObject*> prizes_;
    std::vector<platform::GameObject*> pegs_;
    std::optional<size_t> spinItem_;
    std::vector<platform::Subscription> subscriptions_;
    bool spinning_ = false;
    int flying_ = 0;
    int lastPeg_ = 0;
};

}  // namespace economy
