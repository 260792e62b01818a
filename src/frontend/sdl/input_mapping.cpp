// Event translation.
#include "frontend/sdl/input_mapping.h"

#include <SDL.h>

#include <string>

#include "platform/core/engine.h"

namespace frontend {

platform::Vec2 windowToScreen(float x, float y, const ViewSize& view) {
    const float sx = view.windowWidth > 0 ? static_cast<float>(view.pixelWidth) / view.windowWidth : 1;
    const float sy = view.windowHeight > 0 ? static_cast<float>(view.pixelHeight) / view.windowHeight : 1;
    return {x * sx, static_cast<float>(view.pixelHeight) - y * sy};
}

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

WindowAction InputMapper::handle(const SDL_Event& event, const ViewSize& view, platform::Engine& engine) {
    platform::Input& input = engine.input();
    switch (event.type) {
        case SDL_QUIT: return WindowAction::Quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The drawable keeps the window's pixel density.
                const float sx = view.windowWidth > 0 ? static_cast<float>(view.pixelWidth) / view.windowWidth : 1;
                const float sy = view.windowHeight > 0 ? static_cast<float>(view.pixelHeight) / view.windowHeight : 1;
                input.screen() = {static_cast<float>(event.window.data1) * sx, static_cast<float>(event.window.data2) * sy};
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
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger is the pointer; others are ignored until it lifts.
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN && !finger_) finger_ = id;
            if (!finger_ || *finger_ != id) return WindowAction::None;
            // Finger coordinates are 0..1 over the window, top-left origin.
            const platform::Vec2 p{event.tfinger.x * static_cast<float>(view.pixelWidth),
                                   (1.0f - event.tfinger.y) * static_cast<float>(view.pixelHeight)};
            input.pointerMove(p);
            if (event.type == SDL_FINGERDOWN) input.pointerDown(p);
            if (event.type == SDL_FINGERUP) {
                input.pointerUp(p);
                finger_.reset();
            }
            return WindowAction::None;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = gameKeyFor(event.key.keysym.sym);
            if (!key) return WindowAction::None;
            if (event.type == SDL_KEYUP) {
                input.keyUp(*key);
                return WindowAction::None;
            }
            if (event.key.repeat) return WindowAction::None;
            input.keyDown(*key);
            if (*key == platform::Key::F) return WindowAction::ToggleFullscreen;
            return WindowAction::None;
        }
        default: return WindowAction::None;
    }
}

}  // namespace frontend
