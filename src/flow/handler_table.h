// A panel's handlers as one table of names and members, registered together and taken back
// together when their owner goes. Handlers that take a whole number (a level) or a text (a
// channel name) have tables of their own kind.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/ui_handlers.h"

namespace flow {

template <typename Owner>
struct Handler {
    const char* name;
    void (Owner::*call)();
};

template <typename Owner>
struct IntHandler {
    const char* name;
    void (Owner::*call)(int);
};

template <typename Owner>
struct TextHandler {
    const char* name;
    void (Owner::*call)(const std::string&);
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
            keep(Kind::Plain, entry.name);
        }
    }
    template <typename Owner, size_t N>
    void add(Owner& owner, const IntHandler<Owner> (&table)[N]) {
        for (const IntHandler<Owner>& entry : table) {
            Owner* target = &owner;
            auto call = entry.call;
            handlers_.setInt(entry.name, [target, call](int n) { (target->*call)(n); });
            keep(Kind::Int, entry.name);
        }
    }
    template <typename Owner, size_t N>
    void add(Owner& owner, const TextHandler<Owner> (&table)[N]) {
        for (const TextHandler<Owner>& entry : table) {
            Owner* target = &owner;
            auto call = entry.call;
            handlers_.setText(entry.name, [target, call](const std::string& t) { (target->*call)(t); });
            keep(Kind::Text, entry.name);
        }
    }
    void removeAll() {
        for (const auto& [kind, name] : registered_) {
            switch (kind) {
                case Kind::Plain: handlers_.remove(name); break;
                case Kind::Int: handlers_.removeInt(name); break;
                case Kind::Text: handlers_.removeText(name); break;
            }
        }
        registered_.clear();
        names_.clear();
    }
    // Every name registered, of any kind, in the order added.
    const std::vector<std::string>& names() const { return names_; }

private:
    enum class Kind { Plain, Int, Text };
    void keep(Kind kind, const char* name) {
        registered_.emplace_back(kind, name);
        names_.emplace_back(name);
    }

    platform::UiHandlers& handlers_;
    std::vector<std::pair<Kind, std::string>> registered_;
    std::vector<std::string> names_;
};

}  // namespace flow
