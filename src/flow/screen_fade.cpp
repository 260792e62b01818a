// The fade routine and its fader.
#include "flow/screen_fade.h"

#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace flow {
namespace {

using platform::Handle;
using platform::Image;

// Covers the screen by raising an image's alpha a step per frame, runs the caller's callback at
// full cover, holds, then lowers the alpha again. FadeInOutPanel refuses with callback(false)
// while a fade runs, does everything within the call when the speed is not positive or the owner
// is inactive, and otherwise starts the coroutine. The running flag is raised before the routine
// starts and shared with it by pointer, so the guard in the coroutine can still clear it after the
// ScreenFade is gone.
void setAlpha(const Handle<Image>& image, platform::Color base, float a) {
    if (Image* i = image.get()) i->color = {base.r, base.g, base.b, a};
}

// At rest the fader is switched off: nothing to draw, nothing in the way.
void setBlocking(const Handle<Image>& image, bool on) {
    if (Image* i = image.get()) {
        i->raycastTarget = on;
        i->gameObject().setActive(on);
    }
}

// A throwing callback must not leave the screen covered.
void callBack(const std::function<void(bool)>& callback, bool covered, platform::Log& log) {
    if (!callback) return;
    try {
        callback(covered);
    } catch (const std::exception& e) {
        log.error(std::string("Fade callback failed: ") + e.what());
    } catch (...) {
        log.error("Fade callback failed");
    }
}

// Clears the running flag and uncovers the screen however the routine ends (also when its
// owner goes and the routine is dropped half way).
struct FadeGuard {
    std::shared_ptr<bool> running;
    Handle<Image> image;
    platform::Color base;
    ~FadeGuard() {
        *running = false;
        setAlpha(image, base, 0);
        setBlocking(image, false);
    }
};

platform::Routine fadeRoutine(Handle<Image> image, std::shared_ptr<bool> running, float speed,
                              std::function<void(bool)> callback, platform::Log* log) {
    // Read once, so that later steps vary the alpha alone. If the image is already gone, the
    // setters do nothing and the callback still runs.
    const platform::Color base = image ? image->color : platform::Color{0, 0, 0, 0};
    FadeGuard guard{running, image, base};
    setBlocking(image, true);
    float a = 0;
    // At a speed of 0.02 this takes about 50 frames. The last step drawn can fall short of 1, so
    // full cover is set after the loop.
    while (a <= 1) {
        setAlpha(image, base, a);
        a += speed;
        co_await platform::nextFrame();
    }
    setAlpha(image, base, 1);
    callBack(callback, true, *log);
    co_await platform::realSeconds(ScreenFade::kHold);
    a = 1;
    while (a >= 0) {
        setAlpha(image, base, a);
        a -= speed;
        co_await platform::nextFrame();
    }
    setAlpha(image, base, 0);
}

}  // namespace

ScreenFade::ScreenFade(platform::Behaviour& owner) : owner_(platform::handleTo(owner)) {}

platform::GameObject& ScreenFade::build() {
    if (platform::GameObject* built = canvas_.get(); built && image_) return *built;
    platform::Scene& scene = owner_->scene();
    platform::GameObject& canvasObject = scene.createObject("FaderCanvas");
    canvasObject.addComponent<platform::Canvas>().sortingOrder = kSortingOrder;
    platform::GameObject& imageObject = scene.createObject("faderImage", &canvasObject);
    imageObject.addComponent<platform::RectTransform>().fillParent();
    Image& image = imageObject.addComponent<Image>();
    image.color = {0, 0, 0, 0};
    image.raycastTarget = false;
    imageObject.setActive(false);
    canvas_ = platform::handleTo(canvasObject);
    image_ = platform::handleTo(image);
    return canvasObject;
}

void ScreenFade::FadeInOutPanel(std::function<void(bool)> callback) {
    platform::Behaviour* owner = owner_.get();
    if (!owner) return;
    platform::Log& log = owner->engine().log();
    if (*running_) {
        callBack(callback, false, log);
        return;
    }
    build();
    const float speed = fadeSpeed;
    // Written as a negation so that NaN takes this path too. With a step of zero or less, the
    // first loop of the routine would never end.
    if (!(speed > 0) || !owner->isActiveAndEnabled()) {
        if (!owner->isActiveAndEnabled()) log.info("Fade owner inactive: fading at once");
        // The running flag is not raised on this path, so running() reads false inside the
        // callback.
        const platform::Color base = image_->color;
        setBlocking(image_, true);
        setAlpha(image_, base, 1);
        callBack(callback, true, log);
        setAlpha(image_, base, 0);
        setBlocking(image_, false);
        return;
    }
    *running_ = true;
    // The flag is already up, so another fade requested from here on is refused, even by the
    // callback itself.
    owner->startRoutine(fadeRoutine(image_, running_, speed, std::move(callback), &log));
}

}  // namespace flow
