// The progression panel (content/ui/ProgressionBox.json): a full progression bar opens it after a
// win, and a claim gives one of the progression skins still locked, at random. The skin's unlock,
// the bar emptied and the later step ("ProgValue") are stored in one transaction at the payout;
// a skip stores the bar emptied and the step alone. Until then the bar stays full in the store, so
// a quit inside the panel brings the box back after the next win.
#pragma once

#include <optional>

#include "economy/box_content.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/routine.h"

namespace platform {
class Animator;
class GameObject;
class Image;
}  // namespace platform

namespace economy {

class ProgressionBoxSystem : public flow::Panel {
public:
    static constexpr const char* kLayout = "ProgressionBox";
    static constexpr double kClaimDelay = 0.35;

    explicit ProgressionBoxSystem(flow::UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "progression box"; }
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override { registry.add(*this, kHandlers); }
    bool isOpen() const override { return shown(); }
    // Leaves once the skin is given; before, a skip would forfeit it, so Esc is refused.
    flow::Back back() override;

    platform::GameObject* progressionPanel = nullptr;
    platform::Animator* progressBoxAnim = nullptr;
    platform::GameObject* progSkipBtn = nullptr;
    platform::GameObject* progRewardBtn = nullptr;
    platform::GameObject* progClaimBtn = nullptr;
    platform::Image* itemImage = nullptr;
    // What the panel says before the claim, and after it.
    platform::GameObject* infoText = nullptr;
    platform::GameObject* unlockedText = nullptr;

    // At least one progression skin is still locked.
    bool ProgressTubeAvail() const;
    // The flow's seam: a full bar and a skin to give.
    bool due() const;
    // Opens behind the fade; false when it cannot.
    bool OpenProgressPanel();
    bool shown() const;
    // The skin the last claim gave (0: none yet on this visit).
    int givenSkin() const { return given_; }

    void UI_PP_ClaimBtn();
    void GiveProgressReward();
    void UI_PP_SkipBtn();

private:
    static constexpr flow::Handler<ProgressionBoxSystem> kHandlers[] = {
        {"UI_PP_ClaimBtn", &ProgressionBoxSystem::UI_PP_ClaimBtn},
        {"UI_PP_SkipBtn", &ProgressionBoxSystem::UI_PP_SkipBtn},
    };

    void prepare();
    // The bar emptied and the later step, in the caller's transaction.
    void emptyBar();
    platform::Routine closeWhenCovered();

    std::optional<ProgressionBoxContent> content_;
    bool claimed_ = false;
    bool closing_ = false;
    int given_ = 0;
};

}  // namespace economy
