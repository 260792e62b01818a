// The engine's interface registry: the enabled canvases, the named handlers, and the pointer's
// way into the widgets (frame phase 1, right after input is sampled).
//
// A press goes to the topmost element under the pointer over all canvases; the nearest button on
// it or above it is pressed. Releasing over the same button clicks it. Moving a press inside a
// scroll view further than dragThreshold (canvas units) drags the view instead and the press no
// longer clicks. Moving it inside a drag area (and outside any scroll view) further than
// dragThreshold along x drags the area: the press no longer clicks, and the release tells the area
// where the drag began and ended. A wheel turn goes to the nearest scroll view on or above the element under the
// pointer that scrolls that way (one being dragged keeps to the drag).
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/ui/ui_handlers.h"

namespace platform {

class Button;
class Canvas;
class DragArea;
class GameObject;
class Input;
class ScrollView;

class Ui {
public:
    struct Hit {
        Canvas* canvas = nullptr;
        GameObject* element = nullptr;
    };

    float dragThreshold = 20;

    UiHandlers& handlers() { return handlers_; }
    const UiHandlers& handlers() const { return handlers_; }

    // Canvases register themselves while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Bottom to top.
    std::vector<Canvas*> canvases() const;

    Hit raycast(Vec2 screenPoint) const;
    bool isPointerOverUIElement(Vec2 screenPoint) const { return raycast(screenPoint).element != nullptr; }

    // Frame phase 1.
    void dispatchPointer(const Input& input);
    // The button a press is holding, if any.
    Button* pressedButton() const;
    // Forgets the current press (its button goes back to normal).
    void cancelPress();

private:
    struct Registered {
        Handle<Canvas> canvas;
        long long order;
    };
    struct Press {
        Handle<Canvas> canvas;
        Handle<Button> button;
        Handle<ScrollView> scroll;
        Handle<DragArea> drag;
        Vec2 start;
        Vec2 startScreen;
        bool active = false;
    };
    Button* buttonAt(Vec2 screenPoint) const;
    void turnWheel(Vec2 screenPoint, Vec2 notches);

    UiHandlers handlers_;
    std::vector<Registered> canvases_;
    long long nextOrder_ = 0;
    Press press_;
};

}  // namespace platform
