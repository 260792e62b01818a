// The full-screen fade: a black image on a top-most canvas that covers the screen, calls back
// while covered (callers build a level there) and uncovers. Taps reach nothing while it runs.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/handle.h"

namespace platform {
class Behaviour;
class GameObject;
class Image;
}  // namespace platform

namespace flow {

class ScreenFade {
public:
    // The routine runs on `owner`; it stops when the owner goes.
    explicit ScreenFade(platform::Behaviour& owner);

    // Creates "FaderCanvas" (sorting order 1000) with the full-screen image "faderImage" below
    // it: black, transparent, switched off until a fade runs. A second call keeps the first build.
    platform::GameObject& build();

    // Alpha change per frame; <= 0 fades at once.
    float fadeSpeed = 0.02f;
    static constexpr int kSortingOrder = 1000;
    // Real seconds the screen stays covered after the callback.
    static constexpr double kHold = 0.2;

    // Covers the screen, calls callback(true), holds, uncovers. While a fade runs, a new one
    // only calls its callback(false).
    void FadeInOutPanel(std::function<void(bool)> callback);
    bool running() const { return *running_; }

    platform::GameObject* canvasObject() const { return canvas_.get(); }
    platform::Image* image() const { return image_.get(); }

private:
    platform::Handle<platform::Behaviour> owner_;
    platform::Handle<platform::GameObject> canvas_;
    platform::Handle<platform::Image> image_;
    // Shared with the routine, which clears it however it ends.
    std::shared_ptr<bool> running_ = std::make_shared<bool>(false);
};

}  // namespace flow
