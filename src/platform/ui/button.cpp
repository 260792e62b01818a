// Button state and clicks.
#include "platform/ui/button.h"

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/ui.h"

namespace platform {
namespace {

// Turns a tap into calls: click() runs the listeners in the order they were added, then the one
// handler the button names. Each call is wrapped so that an exception becomes an error line and
// the next call still runs. The interactable check both gates the click and decides the state from
// which the colour is chosen.
void callLogged(const std::function<void()>& call, Log& log, const std::string& who) {
    try {
        call();
    } catch (const std::exception& e) {
        log.error("Button listener failed=>" + who + ": " + e.what());
    } catch (...) {
        log.error("Button listener failed=>" + who);
    }
}

}  // namespace

int Button::addListener(std::function<void()> listener) {
    // Ids are not reused, so an old id cannot remove a newer listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

bool Button::isInteractable() const {
    return interactable && gameObject().activeInHierarchy() && PanelGroup::interactableAt(gameObject());
}

Button::State Button::state() const {
    // Disabled wins over pressed_, so a button switched off while held shows as disabled.
    if (!isInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

Color Button::currentColor() const {
    switch (state()) {
        case State::Pressed: return pressedColor;
        case State::Disabled: return disabledColor;
        case State::Normal: break;
    }
    return normalColor;
}

void Button::click() {
    if (!isInteractable()) return;
    Engine& eng = engine();
    Log& log = eng.log();
    const std::string who = gameObject().name();
    const std::string handler = handlerName;
    const Argument argument = handlerArgument;
    // Listeners may remove listeners or destroy this button; work on copies.
    const auto listeners = listeners_;
    // This button may be gone after any listener, so nothing from here on uses a member. A
    // listener removed by an earlier one still runs for this tap.
    for (const auto& l : listeners) callLogged(l.call, log, who);
    if (handler.empty()) return;
    const UiHandlers& handlers = eng.ui().handlers();
    std::function<void()> call;
    // The argument's type alone picks the table: a button with the number 3 does not fall back to
    // a plain handler of the same name.
    if (const int* number = std::get_if<int>(&argument)) {
        if (const auto* f = handlers.findInt(handler)) call = [f = *f, n = *number] { f(n); };
    } else if (const std::string* text = std::get_if<std::string>(&argument)) {
        if (const auto* f = handlers.findText(handler)) call = [f = *f, t = *text] { f(t); };
    } else if (const auto* f = handlers.find(handler)) {
        call = *f;
    }
    if (!call) {
        log.error("Button handler not found=>" + handler);
        return;
    }
    callLogged(call, log, handler);
}

}  // namespace platform
