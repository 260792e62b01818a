// The rating prompt.
#include "flow/review_system.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/main_manager.h"
#include "board/player_keys.h"
#include "flow/level_flow.h"
#include "flow/panel_loading.h"
#include "flow/ui_manager.h"
#include "flow/widget_calls.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"

namespace flow {
namespace {

// Owns the star routines on the panel, so they stop when the panel goes.
class PanelRoutines final : public platform::Behaviour {};

// The two scales a star can end at: full size up to the tapped one, nothing beyond it.
constexpr platform::Vec3 kGrown{1, 1, 1};
constexpr platform::Vec3 kGone{0, 0, 0};

void setShown(platform::GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// Left squared, as it is only compared with a tiny threshold to see whether two scales already
// match.
float distanceSquared(platform::Vec3 a, platform::Vec3 b) {
    const platform::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

ReviewSystem::ReviewSystem(UIManager& ui) : Panel(ui) {}

ReviewSystem::~ReviewSystem() {
    // The routines reach back into this object; none may outlive it.
    if (platform::Behaviour* routines = routines_.get()) routines->stopAllRoutines();
}

void ReviewSystem::build() {
    settings = ui_.appSettings();
    const platform::Panel* panel = loadFlowPanel(ui_, kLayout, false);
    if (!panel) return;
    reviewPanel = &panel->gameObject();
    normalFace = panel->findWidget("normalFace");
    sadFace = panel->findWidget("sadFace");
    happyFace = panel->findWidget("happyFace");
    startImages.clear();
    // Widgets reviewStar1 to reviewStar5 land at indexes 0 to 4, the same numbering reviewStars
    // uses. A star missing from the layout is left out, and those after it move down one.
    for (int i = 1; i <= kStars; ++i)
        if (auto* star = panel->findWidget<platform::Image>("reviewStar" + std::to_string(i))) startImages.push_back(star);
    rateusBtn = panel->findWidget<platform::Button>("rateusBtn");
    // A handle and not a pointer, because the panel can be destroyed while this object lives on;
    // the users of routines_ test it for null.
    routines_ = platform::handleTo<platform::Behaviour>(reviewPanel->addComponent<PanelRoutines>());
}

void ReviewSystem::show() {
    if (!reviewPanel) {
        // Without its panel the prompt cannot be answered; the level goes on instead.
        ui_.engine().log().error("Review panel missing; loading the level");
        loadLevel();
        return;
    }
    reviewPanel->setActive(true);
    // At -1 every star index is greater, so the restart below shrinks all the stars to nothing.
    reviewStars = -1;
    // A rating must be chosen before it can be sent.
    if (rateusBtn) rateusBtn->interactable = false;
    setShown(normalFace, true);
    setShown(sadFace, false);
    setShown(happyFace, false);
    restartStars();
}

bool ReviewSystem::shown() const { return reviewPanel && reviewPanel->activeSelf(); }

void ReviewSystem::hide() {
    // Stopped before the panel is hidden, so no growth is left half done to carry on later;
    // growth_ is cleared because its routine is gone.
    if (platform::Behaviour* routines = routines_.get()) routines->stopAllRoutines();
    growth_ = 0;
    setShown(reviewPanel, false);
}

void ReviewSystem::restartStars() {
    platform::Behaviour* routines = routines_.get();
    if (!routines) return;
    // A tap can come while stars are still growing. Ending both the sequence and its current
    // growth first keeps two runs from scaling the same star.
    routines->stopAllRoutines();
    growth_ = 0;
    routines->startRoutine(SetStars());
}

void ReviewSystem::UI_OnStarClick(int starNum) {
    playClick();
    if (rateusBtn) rateusBtn->interactable = true;
    // The argument comes from the layout and is forced into the range of star indexes: 7 becomes
    // 4, -2 becomes 0.
    reviewStars = std::clamp(starNum, 0, kStars - 1);
    SetFaces();
    restartStars();
}

// One or two stars (indexes 0 and 1) show the sad face and three the normal one; from four on the
// happy face is shown along with the normal one.
void ReviewSystem::SetFaces() {
    setShown(sadFace, reviewStars <= 1);
    setShown(normalFace, reviewStars >= 2);
    setShown(happyFace, reviewStars >= 3);
}

// Goes through the stars in order and waits for each growth to end before the next. With index 2
// tapped, three stars grow in turn and then the last two vanish. A star already at full size
// finishes without waiting through the steps, so raising a finished rating from three to four only
// animates the fourth.
platform::Routine ReviewSystem::SetStars() {
    platform::Behaviour* routines = routines_.get();
    if (!routines) co_return;
    if (growth_ != 0) routines->stopRoutine(growth_);
    growth_ = 0;
    for (int i = 0; i < static_cast<int>(startImages.size()); ++i) {
        platform::Image* star = startImages[static_cast<size_t>(i)];
        if (i > reviewStars) {
            star->transform().setLocalScale(kGone);
            continue;
        }
        // Shared with the callback, so the flag stays valid for whichever of the two routines
        // lasts longer.
        auto done = std::make_shared<bool>(false);
        growth_ = routines->startRoutine(
            LerpScaleAnim(kGrown, platform::handleTo(star->gameObject()), starAnimSpeed, [done] { *done = true; }));
        while (!*done) co_await platform::endOfFrame();
        growth_ = 0;
    }
}

platform::Routine ReviewSystem::LerpScaleAnim(platform::Vec3 targetScale, platform::Handle<platform::GameObject> target,
                                              float speed, std::function<void()> callback) {
    if (!target) co_return;
    const platform::Vec3 start = target->transform().localScale();
    // A speed that never reaches the end would never call back.
    if (distanceSquared(start, targetScale) >= 1e-10f && speed > 0) {
        float t = 0;
        // At a speed of 0.02 the growth takes about 50 frames.
        while (t <= 1) {
            // The object may have been destroyed during the wait. The routine then ends without
            // calling back.
            if (!target) co_return;
            target->transform().setLocalScale(start + (targetScale - start) * std::clamp(t, 0.0f, 1.0f));
            t += speed;
            co_await platform::endOfFrame();
        }
        if (!target) co_return;
    }
    // Sets the exact end: at a speed of 0.3 the last step above stops at 0.9. It is also reached
    // directly when the scale already matches or the speed is not positive, so the callback still
    // runs.
    target->transform().setLocalScale(targetScale);
    if (callback) callback();
}

// Since 0 is below kInAppReviewApi, a platform without an API level gets the store link.
int ReviewSystem::getSDKInt() const { return ui_.engine().services().platformInfo.apiLevel().value_or(0); }

void ReviewSystem::UI_OnSubmiBtn() {
    playClick();
    platform::PrefStore& prefs = ui_.engine().prefs();
    // Three stars (index 2) are only marked as reviewed. Four go to the store: by link at API
    // level 22, by the in-app request at 23.
    if (reviewStars < kStoreFrom) {
        board::keys::IsReviewed().set(prefs, 1);
    } else if (getSDKInt() < kInAppReviewApi) {
        ReviewWithURL();
    } else {
        RequestReviewAndroid();
    }
    // Hidden before the load, so the star routines have stopped by the time the level is loaded.
    hide();
    loadLevel();
}

// IsReviewed is left as it is, so putting the prompt off does not count as a rating.
void ReviewSystem::UI_OnLaterBtn() {
    playClick();
    hide();
    loadLevel();
}

void ReviewSystem::ReviewWithURL() {
    board::keys::IsReviewed().set(ui_.engine().prefs(), 1);
    ui_.engine().log().info("Review: the store page=>" + settings.storeLink);
    ui_.engine().services().urls.openUrl(settings.storeLink);
}

void ReviewSystem::RequestReviewAndroid() {
    platform::PrefStore& prefs = ui_.engine().prefs();
    board::keys::InAppReviewTested().set(prefs, 1);
    // The answer comes later, perhaps after a scene load: reach the engine only while the
    // coordinator lives.
    const platform::Handle<UIManager> alive = platform::handleTo(ui_);
    // Copied so that the callback needs nothing from this object, which may be gone when the
    // answer comes.
    const std::string link = settings.storeLink;
    ui_.engine().services().review.requestReviewFlow([alive, link](const platform::ReviewRequestResult& result) {
        UIManager* ui = alive.get();
        if (!ui) return;
        platform::Services& services = ui->engine().services();
        if (!result.ok) {
            ui->engine().log().error("Review request failed=>" + result.error + "; the store page is opened");
            services.urls.openUrl(link);
            return;
        }
        services.review.launchReviewFlow(result.info, [] {});
    });
    // Set without waiting for the answer, so a request that fails later still counts as reviewed.
    board::keys::IsReviewed().set(prefs, 1);
}

Back ReviewSystem::back() {
    UI_OnLaterBtn();
    return Back::Handled;
}

void ReviewSystem::loadLevel() { ui_.levelFlow().LoadLevel(false); }

}  // namespace flow
