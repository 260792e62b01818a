// The gift-box panel (content/ui/GiftBox.json): three stored keys open it after a win, each key
// opens a box of coins, one box may hold the top reward (a rare skin, or coins once all are
// owned), and twice a visit three more keys are free.
//
// What a box pays (coins, or the skin's unlock) is stored at the tap in one transaction with the
// stored key it used, so a quit or kill inside the panel keeps every unopened key and every prize
// of an opened box. Only the visit's first keys are stored ones; the free top-ups belong to the
// visit, and stored keys beyond those of a visit carry over.
#pragma once

#include <optional>
#include <vector>

#include "economy/box_content.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace data::fly_ins {
class CoinsCollector;
}

namespace economy {

class GiftBox;

class GiftBoxSystem : public flow::Panel {
public:
    static constexpr const char* kLayout = "GiftBox";
    static constexpr const char* kBoxTemplate = "giftBox";
    static constexpr double kMoreKeysDelay = 0.1;
    static constexpr double kKeysImageDelay = 0.1;

    explicit GiftBoxSystem(flow::UIManager& ui) : Panel(ui) {}

    std::string_view name() const override { return "gift boxes"; }
    // Reads the boxes' content and builds the layout; broken content builds nothing.
    void build() override;
    void registerHandlers(flow::HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kIntHandlers);
    }
    bool isOpen() const override { return shown(); }
    // Continue once it is offered; until then the keys must be used.
    flow::Back back() override;

    platform::GameObject* giftBoxPanel = nullptr;
    platform::Text* coinsText = nullptr;
    platform::Text* gemsText = nullptr;
    std::vector<data::fly_ins::CoinsCollector*> coinsCollectors;
    int currCollector = 0;
    std::vector<int> boxPrices;
    std::vector<GiftBox*> giftBoxes;
    std::vector<platform::GameObject*> keyImages;
    int topRewardPercent = 30;
    bool canGetTopReward = false;
    int topRewrdValue = 1;
    bool isPriceTopReward = false;
    platform::Text* topRewardText = nullptr;
    platform::Image* topRewardImage = nullptr;
    // The top skin in words, when it has no picture.
    platform::GameObject* topRewardSkinText = nullptr;
    platform::Button* continueBtn = nullptr;
    platform::Button* getMoreKeysBtn = nullptr;
    platform::GameObject* infoText = nullptr;
    int pickedKeys = 3;
    int keysGiven = 0;
    bool isSoundOn = true;

    // The flow's seam: three stored keys and a panel to show them on.
    bool due() const;
    // Opens behind the fade (with an interstitial); false when it cannot.
    bool open();
    bool shown() const;
    // Boxes opened this visit.
    int boxesOpened() const { return opened_; }

    void UI_OnBoxClick(int boxNum);
    void UI_OnMoreKeysBtn();
    void UI_OnContinueBtn();
    void MoreKeysReward();
    void SetKeysImage();
    GiftBox* GetGiftBox(int boxNum);
    void BlastConfetti(GiftBox& currGiftBox);

private:
    static constexpr flow::Handler<GiftBoxSystem> kHandlers[] = {
        {"UI_OnMoreKeysBtn", &GiftBoxSystem::UI_OnMoreKeysBtn},
        {"UI_OnContinueBtn", &GiftBoxSystem::UI_OnContinueBtn},
    };
    static constexpr flow::IntHandler<GiftBoxSystem> kIntHandlers[] = {
        {"UI_OnBoxClick", &GiftBoxSystem::UI_OnBoxClick},
    };

    void buildBoxes();
    // The set-up each time the panel opens.
    void prepare();
    void dealPrices();
    void dealTopReward();
    void storePrize(GiftBox& box);
    void boxOpenAnimEnd(GiftBox& box);
    platform::Routine showLater(platform::GameObject* target, bool show, double delay);
    void stopDelayed();
    platform::Routine closeWhenCovered();
    void hide();
    // The coins stored at the taps and still held for boxes whose lids have not opened: they land
    // on the counters when the panel goes.
    void landHeld();

    std::optional<GiftBoxContent> content_;
    // Of the keys left, how many are stored ones (spent in the store at their tap).
    int storedKeysLeft_ = 0;
    int opened_ = 0;
    bool topPicture_ = false;
    bool closing_ = false;
    platform::RoutineId delayed_ = 0;
    platform::RoutineId close_ = 0;
};

}  // namespace economy
