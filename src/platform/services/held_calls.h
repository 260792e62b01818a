// Completions of headless services: delivered at once, or held until a test releases them.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace platform {

// Real services answer later (an ad closes, a store dialog returns); holding lets a test
// stand in that gap and check what the game does before and after the answer.
class HeldCalls {
public:
    // Off by default: completions run inside the call that asked for them.
    void setHold(bool hold) { hold_ = hold; }
    bool holding() const { return hold_; }

    // Runs the completion now, or keeps it when holding.
    void deliver(std::function<void()> completion) {
        if (!completion) return;
        if (hold_) {
            pending_.push_back(std::move(completion));
        } else {
            completion();
        }
    }

    std::size_t pending() const { return pending_.size(); }

    // Runs the oldest held completion; false when none is held. Each runs once: it leaves
    // the queue before it is called, so it may itself ask for more.
    bool releaseNext() {
        if (pending_.empty()) return false;
        auto completion = std::move(pending_.front());
        pending_.pop_front();
        completion();
        return true;
    }

    // Runs the completions held when called (not ones those add); returns how many ran.
    std::size_t releaseAll() {
        const std::size_t count = pending_.size();
        std::size_t ran = 0;
        while (ran < count && releaseNext()) ++ran;
        return ran;
    }

    // Forgets held completions without running them (the answer never comes).
    void drop() { pending_.clear(); }

private:
    bool hold_ = false;
    std::deque<std::function<void()>> pending_;
};

}  // namespace platform
