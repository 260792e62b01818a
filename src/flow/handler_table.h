// A panel's handlers as one table of names and members, registered together and taken back
// together when their owner goes.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui_handlers.h"

namespace flow {

template <typename Owner>
struct Handler {
    const char* name;
    void (Owner::*call)();
};

class HandlerRegistry {
public:
    explicit HandlerRegistry(platform::UiHandlers& handlers) : handlers_(handlers) {}
    HandlerRegistry(const HandlerRegistry&) = delete;
    HandlerRegistry& operator=(const HandlerRegistry&) = delete;
    ~HandlerRegistry() { removeAll(); }

    template <typename Owner, size_t N>
    void add(Owner& owner, const Handler<Owner> (&table)[N]) {
        for (const Handler<Owner>& entry : table) {
            Owner* target = &owner;
            auto call = entry.call;
            handlers_.set(entry.name, [target, call] { (target->*call)(); });
            names_.emplace_back(entry.name);
        }
    }
    void removeAll() {
        for (const std::string& name : names_) handlers_.remove(name);
        names_.clear();
    }
    const std::vector<std::string>& names() const { return names_; }

private:
    platform::UiHandlers& handlers_;
    std::vector<std::string> names_;
};

}  // namespace flow
