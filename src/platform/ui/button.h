// A button: a tap (pointer down and up on the same button, as on a phone) calls its listeners,
// then the handler its layout names. The renderer reads state() or currentColor() for the look.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

class Button : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // No argument, a whole number or a text: which kind of handler the button calls.
    using Argument = std::variant<std::monostate, int, std::string>;

    // Looked up in the engine's UiHandlers at each click, so it may be registered late; with an
    // argument, among the handlers that take one of that kind.
    std::string handlerName;
    Argument handlerArgument;

    // For buttons made in code (level buttons from one template, each with its number).
    void setHandler(std::string name, Argument argument = {}) {
        handlerName = std::move(name);
        handlerArgument = std::move(argument);
    }

    int addListener(std::function<void()> listener);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }

    // Its own flag, its object active, and no panel group above it switched off.
    bool isInteractable() const;
    // Held down by the pointer right now.
    bool pressed() const { return pressed_; }
    State state() const;
    Color currentColor() const;

    // What a completed tap does; nothing when the button is not interactable. A listener or
    // handler that throws is logged and the rest still run.
    void click();

private:
    friend class Ui;
    struct Listener {
        int id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
    bool pressed_ = false;
};

}  // namespace platform
