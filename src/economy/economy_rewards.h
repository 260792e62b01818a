// The economy's answers to the game flow's seams (flow::Rewards): whether the shop holds the
// flow, and which box a won level opens before the next one. Each answer asks the panel that owns
// it; a panel that is not there answers "none".
#pragma once

#include "flow/rewards.h"
#include "platform/core/component.h"

namespace flow {
class UIManager;
}

namespace economy {

class EconomyRewards : public platform::Behaviour, public flow::Rewards {
public:
    bool shopOpen() const override;
    bool giftBoxesDue() const override;
    bool openGiftBoxes() override;
    bool progressBoxDue() const override;
    bool openProgressBox() override;

    // Frame hooks.
    void awake() override;
    void onDestroy() override;

private:
    flow::UIManager* ui_ = nullptr;
};

}  // namespace economy
