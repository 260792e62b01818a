// The seams through which the economy joins the game flow: what a won level may open before the
// next one, whether the shop holds the flow, and the start-up steps the economy runs. Flow owns
// them and calls them; the economy fills them (economy sits above flow and may not be named here).
#pragma once

namespace flow {

class Rewards {
public:
    virtual ~Rewards() = default;

    // While the shop is open the step after a win's coins waits; UIManager::ShopClosed resumes it.
    virtual bool shopOpen() const { return false; }
    // Three keys held: the gift boxes open over the won screen. Opening reports false when it
    // could not (the next level then follows).
    virtual bool giftBoxesDue() const { return false; }
    virtual bool openGiftBoxes() { return false; }
    // A full progression bar with a skin still to give.
    virtual bool progressBoxDue() const { return false; }
    virtual bool openProgressBox() { return false; }
    // At start-up and on the way home: the offline reward's check.
    virtual void OfflineRewardCheck() {}
};

// The economy's steps of the start-up, in the order they run. Flow's own steps (stars, currencies,
// settings) run between SetBgTheme and TubesPanel1Check.
enum class StartUpStep {
    SpinWheelCheck,
    SetBgTheme,
    TubesPanel1Check,
    TubesPanel2Check,
    ThemesPanel1Check,
    ThemesPanel2Check,
    SetCoinChestBar,
    SetGemsBank,
    SetOffer,
    SpecialOffer,
};
inline constexpr int kStartUpStepCount = static_cast<int>(StartUpStep::SpecialOffer) + 1;

}  // namespace flow
