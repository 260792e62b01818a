// Event translation.
#include "frontend/sdl/input_mapping.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"

namespace frontend {
namespace {

// Drawable pixels per logical unit across: 800 pixels over a 400 unit window gives 2. A window
// without width counts as 1, which avoids dividing by zero.
float densityX(const ViewSize& view) {
    return view.windowWidth > 0 ? static_cast<float>(view.pixelWidth) / static_cast<float>(view.windowWidth) : 1;
}

float densityY(const ViewSize& view) {
    return view.windowHeight > 0 ? static_cast<float>(view.pixelHeight) / static_cast<float>(view.windowHeight) : 1;
}

// The window at a new size in logical units; the drawable keeps the window's pixel density.
ViewSize resizedTo(const ViewSize& view, int width, int height) {
    // With a density of 2, a window resized to 500 units gets 1000 pixels. Sizes are raised to at
    // least 1 so that later divisions and the letterbox stay defined.
    ViewSize out;
    out.windowWidth = std::max(width, 1);
    out.windowHeight = std::max(height, 1);
    out.pixelWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(out.windowWidth) * densityX(view))));
    out.pixelHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(out.windowHeight) * densityY(view))));
    return out;
}

// A drawable pixel (origin top-left) in screen pixels, origin the canvas rect's bottom-left.
platform::Vec2 pixelToScreen(float px, float py, const ViewSize& view) {
    // The y axis flips here. Points over the bars are not clamped: a pixel left of the canvas
    // gives a negative x, and one below it a negative y.
    const PixelRect box = view.canvas();
    return {px - static_cast<float>(box.x), static_cast<float>(box.height) - (py - static_cast<float>(box.y))};
}

}  // namespace

// The aspect test cross-multiplies in 64 bits, so it neither rounds nor overflows. For 1920 x
// 1080, 1920 * 1170 exceeds 1080 * 540, so the full height is kept, the width becomes 498 and x is
// (1920 - 498) / 2 = 711.
PixelRect letterbox(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    PixelRect box;
    // Wider than the canvas: bars left and right; otherwise above and below.
    if (static_cast<long long>(width) * kCanvasAspectHeight > static_cast<long long>(height) * kCanvasAspectWidth) {
        box.height = height;
        box.width = std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * kCanvasAspectWidth / kCanvasAspectHeight)));
    } else {
        box.width = width;
        // For 1080 x 2400 the width is kept, the height becomes 1080 * 1170 / 540 = 2340 and y is
        // 30.
        box.height = std::max(1, static_cast<int>(std::lround(static_cast<double>(width) * kCanvasAspectHeight / kCanvasAspectWidth)));
    }
    // An odd remainder is halved downwards, so the right or bottom bar is the one that gets the
    // extra pixel.
    box.x = (width - box.width) / 2;
    box.y = (height - box.height) / 2;
    return box;
}

platform::Screen ViewSize::screen() const {
    const PixelRect box = canvas();
    return {static_cast<float>(box.width), static_cast<float>(box.height)};
}

platform::Vec2 windowToScreen(float x, float y, const ViewSize& view) {
    return pixelToScreen(x * densityX(view), y * densityY(view), view);
}

// Undoes `windowToScreen` step by step: unflip y, add the canvas offset, then divide by the
// density. With a 1920 x 1080 drawable at density 1, screen point (0, 0) lands at (711, 1080).
// Change both directions together.
platform::Vec2 screenToWindow(platform::Vec2 screen, const ViewSize& view) {
    const PixelRect box = view.canvas();
    const float px = screen.x + static_cast<float>(box.x);
    const float py = static_cast<float>(box.height) - screen.y + static_cast<float>(box.y);
    return {px / densityX(view), py / densityY(view)};
}

// Matches key codes rather than scancodes, so letters follow the player's keyboard layout. Both
// Enter keys give the same game key.
std::optional<platform::Key> gameKeyFor(int sdlKeycode) {
    using platform::Key;
    switch (sdlKeycode) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_u: return Key::U;
        case SDLK_h: return Key::H;
        case SDLK_r: return Key::R;
        case SDLK_f: return Key::F;
        default: return std::nullopt;
    }
}

// Reading clears the flag, so several resizes between two calls cause a single redraw. A caller
// that ignores the result loses the request.
bool InputMapper::takeRedraw() {
    const bool redraw = redraw_;
    redraw_ = false;
    return redraw;
}

// Handles one event at a time and must receive them in queue order, because the tracked finger and
// the pending window size carry over from one call to the next.
WindowAction InputMapper::handle(const SDL_Event& event, const ViewSize& callerView, platform::Engine& engine) {
    platform::Input& input = engine.input();
    // Only the window size is compared. Once the caller's view matches it, that view is used
    // again, including its real pixel size in place of the one estimated from the old density.
    if (resized_ && resized_->windowWidth == callerView.windowWidth && resized_->windowHeight == callerView.windowHeight)
        resized_.reset();
    const ViewSize& view = resized_ ? *resized_ : callerView;
    switch (event.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // `view` may refer to `resized_` itself. `resizedTo` builds a separate value
                // before the assignment, so the old density is still readable, and a run of
                // resizes carries it forward.
                resized_ = resizedTo(view, event.window.data1, event.window.data2);
                // Updated at once, so that events queued behind the resize are measured against
                // the same screen size they are mapped with.
                input.screen() = resized_->screen();
                redraw_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                redraw_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input.focusLost();
            } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                return WindowAction::Quit;
            }
            return WindowAction::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as mouse events; the finger events below already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return WindowAction::None;
            {
                const platform::Vec2 p = windowToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), view);
                // The move comes first so the pointer is already at the button's point when the
                // press or release is queued, even if no motion event preceded it.
                input.pointerMove(p);
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    input.pointerDown(p);
                else
                    input.pointerUp(p);
            }
            return WindowAction::None;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(windowToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), view));
            return WindowAction::None;
        case SDL_MOUSEWHEEL:
            // A touch screen's own scrolling comes as finger events, which drag.
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return WindowAction::None;
            // Precise values carry a touchpad's fractions. A flipped ("natural") wheel already
            // reports the way the player chose content to move, so it is taken as it comes.
            input.wheel(windowToScreen(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY), view),
                        {event.wheel.preciseX, event.wheel.preciseY});
            return WindowAction::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger is the pointer; others are ignored until it lifts.
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            // The first finger down claims the pointer. If finger 7 is down and 9 follows, 9 is
            // ignored; after 7 lifts, 9's motion still does nothing, because only a new touch can
            // claim the pointer.
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = id;
            if (!finger_ || *finger_ != id) return WindowAction::None;
            // Finger coordinates are 0..1 over the window, top-left origin.
            const platform::Vec2 p = pixelToScreen(event.tfinger.x * static_cast<float>(view.pixelWidth),
                                                   event.tfinger.y * static_cast<float>(view.pixelHeight), view);
            input.pointerMove(p);
            if (event.type == SDL_FINGERDOWN) input.pointerDown(p);
            if (event.type == SDL_FINGERUP) {
                input.pointerUp(p);
                // Released only after `pointerUp` is queued, leaving the next finger down free to
                // become the pointer.
                finger_.reset();
            }
            return WindowAction::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = gameKeyFor(event.key.keysym.sym);
            if (!key) return WindowAction::None;
            // Releases are handled before the repeat check, so each mapped key's release is passed
            // on.
            if (event.type == SDL_KEYUP) {
                input.keyUp(*key);
                return WindowAction::None;
            }
            // A held key makes the system send further key downs; dropping them queues one press
            // per hold and keeps F from toggling fullscreen over and over.
            if (event.key.repeat) return WindowAction::None;
            input.keyDown(*key);
            // F is both queued for the game and reported to the window, so the engine sees this
            // key like the others.
            if (*key == platform::Key::F) return WindowAction::ToggleFullscreen;
            return WindowAction::None;
        }
        default: return WindowAction::None;
    }
}

}  // namespace frontend
