// Signal: a list of listeners a lower layer owns and raises; higher layers subscribe. Listeners
// run in the order they subscribed, at once, inside `raise`. A listener may unsubscribe itself or
// others, or subscribe new ones, while the signal is being raised; a new one is first called by
// the next raise.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id subscribe(Listener listener) {
        const Id id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void unsubscribe(Id id) {
        for (auto& entry : listeners_)
            if (entry.id == id) entry.id = 0;
        if (raising_ == 0) compact();
    }
    void clear() {
        for (auto& entry : listeners_) entry.id = 0;
        if (raising_ == 0) compact();
    }
    int listenerCount() const {
        int count = 0;
        for (const auto& entry : listeners_) count += entry.id != 0 ? 1 : 0;
        return count;
    }

    void raise(Args... args) {
        ++raising_;
        // Indices, not iterators: listeners may subscribe while we walk.
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].id == 0) continue;
            Listener call = listeners_[i].listener;  // a copy: the entry may go while it runs
            call(args...);
        }
        if (--raising_ == 0) compact();
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    void compact() {
        std::erase_if(listeners_, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int raising_ = 0;
};

// Unsubscribes when it goes: a listener that lives as long as its subscriber.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Signal<Args...>& signal, typename Signal<Args...>::Listener listener)
        : cancel_([&signal, id = signal.subscribe(std::move(listener))] { signal.unsubscribe(id); }) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }

private:
    std::function<void()> cancel_;
};

}  // namespace platform
