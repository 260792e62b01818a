// The one interface every panel of the game implements, whichever layer owns it. The coordinator
// (UIManager) keeps them in a list: it builds them, registers their handlers, sends Esc to the
// top-most open one and tells them when a level starts or ends. A panel never names another.
#pragma once

#include <string_view>

namespace flow {

class HandlerRegistry;
class UIManager;

// What a panel does with Esc (the back key) while it is the top-most open panel.
enum class Back {
    Handled,  // it closed, resumed or otherwise answered
    Refused,  // it stays, and nothing under it hears the key
    Passed,   // the panel under it hears the key
};

class Panel {
public:
    explicit Panel(UIManager& ui) : ui_(ui) {}
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    virtual ~Panel() = default;

    // A short name for logs and tests.
    virtual std::string_view name() const = 0;
    // Builds from its layout on the scene's canvas (a missing layout leaves it closed for good).
    virtual void build() {}
    virtual void registerHandlers(HandlerRegistry&) {}
    // Open on screen: what Esc and the open order go by.
    virtual bool isOpen() const { return false; }
    virtual Back back() { return Back::Passed; }
    // A board was set up for play.
    virtual void levelStarted() {}
    // The level in play ended or was left: what belongs to it goes.
    virtual void levelEnded() {}

protected:
    UIManager& ui_;
};

}  // namespace flow
