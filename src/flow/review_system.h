// The rating prompt (content/ui/Review.json): shown instead of a level every tenth completed
// level until the player has rated. Stars grow in one after another up to the one tapped, a face
// answers the count, and submit sends a good rating to the store and a poor one nowhere; either
// button then loads the level.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "flow/app_settings.h"
#include "flow/handler_table.h"
#include "flow/panel.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"

namespace platform {
class Behaviour;
class Button;
class GameObject;
class Image;
}  // namespace platform

namespace flow {

class UIManager;

class ReviewSystem : public Panel {
public:
    static constexpr const char* kLayout = "Review";
    static constexpr int kStars = 5;
    // Ratings from this many stars (index 3: four stars) go to the store.
    static constexpr int kStoreFrom = 3;
    // The first API level with the store's in-app review.
    static constexpr int kInAppReviewApi = 23;

    explicit ReviewSystem(UIManager& ui);

    std::string_view name() const override { return "review"; }
    ~ReviewSystem();

    void build() override;
    bool isOpen() const override { return shown(); }
    // Esc is "later".
    Back back() override;
    void registerHandlers(HandlerRegistry& registry) override {
        registry.add(*this, kHandlers);
        registry.add(*this, kIntHandlers);
    }

    platform::GameObject* reviewPanel = nullptr;
    platform::GameObject* normalFace = nullptr;
    platform::GameObject* sadFace = nullptr;
    platform::GameObject* happyFace = nullptr;
    // The five star images, first to last.
    std::vector<platform::Image*> startImages;
    // The fraction of a star's growth per frame.
    float starAnimSpeed = 0.02f;
    platform::Button* rateusBtn = nullptr;
    // The star tapped, 0 to 4; -1 while none.
    int reviewStars = -1;
    AppSettings settings;

    void show();
    bool shown() const;
    void hide();

    void UI_OnStarClick(int starNum);
    void UI_OnSubmiBtn();
    void UI_OnLaterBtn();
    void SetFaces();
    // The platform's API level; unknown (a desktop) reads as 0.
    int getSDKInt() const;

    // Grows the stars up to the one tapped, each after the one before; the others vanish.
    platform::Routine SetStars();
    // Scales `target` to targetScale, speed of the way per frame, then calls back.
    static platform::Routine LerpScaleAnim(platform::Vec3 targetScale, platform::Handle<platform::GameObject> target,
                                           float speed, std::function<void()> callback);

private:
    static constexpr Handler<ReviewSystem> kHandlers[] = {
        {"UI_OnSubmiBtn", &ReviewSystem::UI_OnSubmiBtn},
        {"UI_OnLaterBtn", &ReviewSystem::UI_OnLaterBtn},
    };
    static constexpr IntHandler<ReviewSystem> kIntHandlers[] = {
        {"UI_OnStarClick", &ReviewSystem::UI_OnStarClick},
    };

    void ReviewWithURL();
    void RequestReviewAndroid();
    void restartStars();
    void loadLevel();

    // The panel's own behaviour: the star routines belong to it and end with it.
    platform::Handle<platform::Behaviour> routines_;
    platform::RoutineId growth_ = 0;
};

}  // namespace flow
