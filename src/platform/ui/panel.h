// The root of a panel built from a layout file: remembers where it came from and finds its
// widgets by name (code does that once, at set-up, and keeps what it found).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {

class Panel : public Component {
public:
    explicit Panel(std::string source = {}) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }

    // The root itself or the first descendant of that name, breadth first, active or not.
    // A name that is not there logs one line and gives nullptr.
    GameObject* findWidget(std::string_view name) const;
    // The widget's component of that type (nullptr, with a line, when either is missing).
    template <typename T>
    T* findWidget(std::string_view name) const;

private:
    void logMissing(std::string_view what) const;
    std::string source_;
};

template <typename T>
T* Panel::findWidget(std::string_view name) const {
    GameObject* widget = findWidget(name);
    if (!widget) return nullptr;
    T* found = widget->getComponent<T>();
    if (!found) logMissing(std::string(name) + " has no such component");
    return found;
}

}  // namespace platform
