// The shared behaviour and its motion routines.
#include "flow/basic_class.h"
#include "flow/widget_calls.h"

#include <algorithm>

#include "board/main_manager.h"
#include "levels/random_int_array.h"
#include "platform/anim/tweens.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace flow {
namespace {

// Runs the menus' shared motions in two ways. The fades and one-by-one scale-ins are coroutines
// that advance by a share of the way per frame and check their handles again after each wait,
// since objects may vanish meanwhile. The ping and the scroll snap hand their motion to the
// engine's tweens and return at once. Instance, onDestroy and resetStatics share one registered
// handle, which lets the behaviour be found again without a new search.
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void endPanel(platform::PanelGroup& group, float target) {
    group.alpha = target;
    // Any target other than 0 blocks input, so a panel faded to 0.5 still takes clicks.
    const bool blocks = target != 0;
    group.blocksInput = blocks;
    group.interactable = blocks;
    if (target == 0) group.gameObject().setActive(false);
}

// The y of a rect's pivot, as the rect of `space` sees it.
float pivotY(const platform::RectTransform& rt, const platform::Rect& space) {
    const platform::Rect r = rt.rect();
    // The pivot is a share of the height: a rect at y 100, 40 high, with pivot 0.5 has its pivot
    // at 120, which is 90 inside a space that starts at 30.
    return r.y + rt.pivot.y * r.height - space.y;
}

}  // namespace

platform::Handle<BasicClass> BasicClass::registered_;

void BasicClass::resetStatics() { registered_.reset(); }

BasicClass& BasicClass::Instance(platform::Scene& scene) {
    // An empty or dead handle gives null here, so a destroyed instance leads to a new search
    // instead of a stale reference.
    if (BasicClass* known = registered_.get()) return *known;
    BasicClass* found = scene.findObjectOfType<BasicClass>(true);
    if (!found) {
        platform::GameObject& object = scene.createObject("BaseClass");
        scene.dontDestroyOnLoad(object);
        found = &object.addComponent<BasicClass>();
    }
    registered_ = platform::handleTo(*found);
    return *found;
}

void BasicClass::onDestroy() {
    // The check lets a second instance go without clearing the registered one.
    if (registered_.get() == this) registered_.reset();
}

platform::Routine BasicClass::LerpPanelView(platform::Handle<platform::PanelGroup> panel, float targetValue,
                                            float lerpSpeed) {
    if (!panel) co_return;
    // The object is switched on before the fade, or the rising alpha would not be seen.
    if (targetValue == 1) panel->gameObject().setActive(true);
    // Written as a negation so that a NaN speed also ends at once; with it the loop below would
    // not reach 1.
    if (lerpSpeed >= 1 || !(lerpSpeed > 0)) {
        endPanel(*panel, targetValue);
        co_return;
    }
    const float start = panel->alpha;
    float i = 0;
    co_await platform::nextFrame();
    while (true) {
        if (!panel) co_return;
        panel->alpha = start + clamp01(i) * (targetValue - start);
        i += lerpSpeed;
        // With speed 0.25 the frames use 0, 0.25, 0.5 and 0.75 of the way; then i is 1 and
        // endPanel sets the exact target in that fourth frame. The end does not rest on summed
        // steps hitting 1 exactly.
        if (i >= 1) break;
        co_await platform::nextFrame();
    }
    if (panel) endPanel(*panel, targetValue);
}

platform::Routine BasicClass::EnableDisableObject(platform::Handle<platform::GameObject> object, float time,
                                                  bool doEnable) {
    co_await platform::seconds(time);
    if (platform::GameObject* o = object.get()) o->setActive(doEnable);
}

platform::Routine BasicClass::LerpScaleOneByOneSound(std::vector<platform::Handle<platform::GameObject>> items,
                                                     platform::Vec3 targetScale, float lerpSpeed,
                                                     std::string clipName) {
    for (const auto& item : items) {
        co_await platform::nextFrame();
        // An item that is gone is skipped without its sound, and the rest still play.
        if (!item) continue;
        const platform::Vec3 start = item->transform().localScale();
        float i = 0;
        co_await platform::nextFrame();
        // A speed that never reaches 1 would never end.
        while (lerpSpeed > 0 && i < 1) {
            if (!item) break;
            const float t = clamp01(i);
            item->transform().setLocalScale(start + (targetScale - start) * t);
            i += lerpSpeed;
            // The last step does not wait, so the exact target scale is set in the same frame and
            // the item is not drawn just short of it.
            if (i < 1) co_await platform::nextFrame();
        }
        playSound(clipName);
        if (item) item->transform().setLocalScale(targetScale);
    }
}

void BasicClass::ScaleWithPing(const std::vector<platform::Handle<platform::GameObject>>& transforms,
                               int lvlUnlocked, float lerpSpeed) {
    int a = 1;
    for (int i = 0; i < static_cast<int>(transforms.size()); ++i) {
        platform::GameObject* object = transforms[static_cast<std::size_t>(i)].get();
        if (!object) continue;
        // With lvlUnlocked at 10, indexes 11 to 59 ping in, and 0 to 10 and 60 onward take their
        // scale at once.
        if (i > lvlUnlocked && i < lvlUnlocked + kPingCount) {
            const double delay = std::clamp(a * kPingGap, 0.01f, 10.0f);
            object->scene().engine().tweens().scale(*object, {1, 1, 0}, lerpSpeed).setDelay(delay);
            // Counts live pinging buttons rather than indexes, so a dead handle leaves no gap in
            // the rhythm. The first waits 0.013 s and a 49th 0.637 s.
            ++a;
        } else {
            object->transform().setLocalScale({1, 1, 0});
        }
    }
}

void BasicClass::ScaleWithPing(const std::vector<platform::Handle<platform::GameObject>>& transforms,
                               float lerpSpeed) {
    for (const auto& handle : transforms)
        if (platform::GameObject* object = handle.get())
            object->scene().engine().tweens().scale(*object, {1, 1, 0}, lerpSpeed).setDelay(kPingGap);
}

void BasicClass::SnapToY(platform::ScrollView& scrollView, platform::RectTransform& content,
                         platform::RectTransform& target, float offset) {
    // Inner groups first, so an outer one sees its children's final sizes.
    auto groups = content.gameObject().getComponentsInChildren<platform::LayoutGroup>(true);
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->rebuild();
    // Measured after the rebuilds, because a layout pass can still move the target inside the
    // content.
    const platform::Rect space = platform::canvasRectOf(scrollView.gameObject());
    const float contentY = pivotY(content, space);
    const float targetY = pivotY(target, space);
    // contentY is added and taken off again, so the goal is the anchored y less targetY plus
    // offset: 50, 30 and 10 give 30.
    const float to = content.anchoredPosition.y + (contentY - targetY + offset) - contentY;
    content.engine().tweens().tweenFloat<platform::RectTransform>(
        platform::handleTo(content), [](const platform::RectTransform& rt) { return rt.anchoredPosition.y; },
        [](platform::RectTransform& rt, float y) { rt.anchoredPosition.y = y; }, to, 1.0);
}

std::vector<int> BasicClass::GetRandomIntArray(int minVal, int maxVal, int length) {
    return levels::GetRandomIntArray(minVal, maxVal, length, engine().clock());
}

}  // namespace flow
