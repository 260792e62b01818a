// Canvas registry and pointer dispatch.
#include "platform/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/drag_area.h"
#include "platform/ui/scroll_view.h"

namespace platform {

// Keeps the canvases in drawing order and turns each frame's pointer state into button presses,
// clicks, scrolls and area drags. A press records handles to what it hit, and later frames work
// from that record until release or cancelPress clears it. Widgets are held by handle and looked
// up again each frame, so one that has gone is skipped. Adding a canvas again gives it a new order
// number, which puts it above others of equal sortingOrder.
void Ui::addCanvas(Canvas& canvas) {
    removeCanvas(canvas);
    canvases_.push_back({handleTo(canvas), nextOrder_++});
}

// Also sweeps out entries whose canvas no longer exists.
void Ui::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Registered& r) { return !r.canvas || r.canvas.get() == &canvas; });
}

std::vector<Canvas*> Ui::canvases() const {
    std::vector<const Registered*> live;
    for (const auto& r : canvases_)
        if (r.canvas) live.push_back(&r);
    std::sort(live.begin(), live.end(), [](const Registered* a, const Registered* b) {
        const int sa = a->canvas->sortingOrder, sb = b->canvas->sortingOrder;
        // Order numbers are unique, so canvases with equal sortingOrder keep a fixed order, the
        // later registered on top.
        return sa != sb ? sa < sb : a->order < b->order;
    });
    std::vector<Canvas*> out;
    for (const Registered* r : live) out.push_back(r->canvas.get());
    return out;
}

Ui::Hit Ui::raycast(Vec2 screenPoint) const {
    const auto stack = canvases();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (GameObject* element = (*it)->raycast((*it)->screenToCanvas(screenPoint))) return {*it, element};
    return {};
}

Button* Ui::buttonAt(Vec2 screenPoint) const {
    const Hit hit = raycast(screenPoint);
    return hit.element ? hit.element->getComponentInParent<Button>() : nullptr;
}

Button* Ui::pressedButton() const { return press_.active ? press_.button.get() : nullptr; }

void Ui::cancelPress() {
    if (Button* b = press_.button.get()) b->pressed_ = false;
    if (ScrollView* s = press_.scroll.get(); s && s->dragging()) s->endDrag();
    if (DragArea* d = press_.drag.get()) d->dragging_ = false;
    press_ = {};
}

void Ui::turnWheel(Vec2 screenPoint, Vec2 notches) {
    const Hit hit = raycast(screenPoint);
    for (GameObject* at = hit.element; at;) {
        ScrollView* view = at->getComponentInParent<ScrollView>();
        if (!view || view->dragging()) return;
        if (view->scrollByWheel(notches)) return;
        // Continues from the parent, since searching from the view's own object would find the
        // same view again.
        at = view->gameObject().parent();
    }
}

void Ui::dispatchPointer(const Input& input) {
    const Vec2 point = input.pointerPosition();
    if (input.wheelThisFrame() != Vec2{}) turnWheel(point, input.wheelThisFrame());
    if (input.pointerPressedThisFrame()) {
        cancelPress();
        const Hit hit = raycast(point);
        if (!hit.element) return;
        press_.active = true;
        press_.canvas = handleTo(*hit.canvas);
        press_.start = hit.canvas->screenToCanvas(point);
        // A button that is not interactable is not held, but the press can still scroll or drag
        // from it.
        if (Button* b = hit.element->getComponentInParent<Button>(); b && b->isInteractable()) {
            press_.button = handleTo(*b);
            b->pressed_ = true;
        }
        press_.startScreen = point;
        // A scroll view anywhere above the element wins, even when a drag area is nearer.
        if (ScrollView* s = hit.element->getComponentInParent<ScrollView>())
            press_.scroll = handleTo(*s);
        else if (DragArea* d = hit.element->getComponentInParent<DragArea>())
            press_.drag = handleTo(*d);
        return;
    }
    if (!press_.active) return;
    Canvas* canvas = press_.canvas.get();
    if (!canvas) {
        cancelPress();
        return;
    }
    const Vec2 here = canvas->screenToCanvas(point);
    if (ScrollView* s = press_.scroll.get()) {
        // Distance in any direction counts here, whatever axis the view scrolls along.
        if (!s->dragging() && (here - press_.start).length() >= dragThreshold) {
            // Starts from the press point, not the present one, so the content catches up: with a
            // threshold of 20, a first move of 25 along the axis scrolls 25.
            s->beginDrag(press_.start);
            if (Button* b = press_.button.get()) b->pressed_ = false;
            press_.button.reset();
        }
        if (s->dragging()) s->dragTo(here);
    }
    DragArea* drag = press_.drag.get();
    // Only x counts: a move of 15 across and 60 up starts no drag at a threshold of 20.
    if (drag && !drag->dragging_ && std::abs(here.x - press_.start.x) >= dragThreshold) {
        drag->dragging_ = true;
        if (Button* b = press_.button.get()) b->pressed_ = false;
        press_.button.reset();
    }
    Button* pressed = press_.button.get();
    // Checked again each frame, so sliding off the button releases its look and sliding back
    // restores it. Either kind of drag has reset the handle by now, so a drag cannot also click.
    const bool overIt = pressed && pressed->isInteractable() && buttonAt(point) == pressed;
    if (pressed) pressed->pressed_ = overIt && input.pointerHeld();
    if (!input.pointerReleasedThisFrame()) return;
    // These are read before cancelPress, which clears both the area's flag and the press record.
    const bool dragged = drag && drag->dragging_;
    const Vec2 start = press_.startScreen;
    cancelPress();
    if (overIt) pressed->click();
    // The listener may change the interface; the press is already forgotten.
    if (dragged && drag->onEndDrag) drag->onEndDrag(start, point);
}

}  // namespace platform
