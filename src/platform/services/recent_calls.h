// What the headless recorders keep: the last calls in order, and how many there were in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace platform {

// A bot or a soak run makes millions of calls; tests read the last few. The oldest kept call
// comes first; calls beyond the capacity push the oldest out.
template <class T>
class RecentCalls {
public:
    static constexpr std::size_t kDefaultCapacity = 4096;

    explicit RecentCalls(std::size_t capacity = kDefaultCapacity) : capacity_(capacity ? capacity : 1) {}

    void push(T value) {
        if (kept_.size() == capacity_) kept_.pop_front();
        kept_.push_back(std::move(value));
        ++total_;
    }

    // Kept calls.
    std::size_t size() const { return kept_.size(); }
    bool empty() const { return kept_.empty(); }
    const T& operator[](std::size_t i) const { return kept_[i]; }
    const T& front() const { return kept_.front(); }
    const T& back() const { return kept_.back(); }
    auto begin() const { return kept_.begin(); }
    auto end() const { return kept_.end(); }

    // Every call since the last clear, kept or not.
    std::uint64_t total() const { return total_; }
    std::uint64_t dropped() const { return total_ - kept_.size(); }

    std::size_t capacity() const { return capacity_; }
    // Keeps at most `capacity` (at least one); the oldest go first.
    void setCapacity(std::size_t capacity) {
        capacity_ = capacity ? capacity : 1;
        while (kept_.size() > capacity_) kept_.pop_front();
    }

    void clear() {
        kept_.clear();
        total_ = 0;
    }

private:
    std::size_t capacity_;
    std::deque<T> kept_;
    std::uint64_t total_ = 0;
};

}  // namespace platform
