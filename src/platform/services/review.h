// The store's in-app review flow, and a headless recorder of its calls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/services/held_calls.h"
#include "platform/services/recent_calls.h"

namespace platform {

// What a successful request hands back, to be passed to the launch. Opaque to the game.
struct ReviewInfo {
    std::string token;
};

struct ReviewRequestResult {
    bool ok = false;
    ReviewInfo info;    // set when ok
    std::string error;  // set when not ok
};

// Two steps, as stores do it: ask whether a review flow can be shown, then launch it with
// what the request returned. Both answer later, on the main thread.
class ReviewFlow {
public:
    using RequestCompletion = std::function<void(const ReviewRequestResult&)>;
    using LaunchCompletion = std::function<void()>;

    virtual ~ReviewFlow() = default;
    virtual void requestReviewFlow(RequestCompletion completion) = 0;
    // The completion says the flow ended, not whether the player wrote a review (stores
    // don't tell).
    virtual void launchReviewFlow(const ReviewInfo& info, LaunchCompletion completion) = 0;
};

enum class ReviewCallKind { Request, Launch };

struct ReviewCall {
    ReviewCallKind kind = ReviewCallKind::Request;
    std::string token;  // the info passed to Launch
};

class HeadlessReviewFlow final : public ReviewFlow {
public:
    void requestReviewFlow(RequestCompletion completion) override;
    void launchReviewFlow(const ReviewInfo& info, LaunchCompletion completion) override;

    // The latest calls; `count` counts every call since the last clear.
    const RecentCalls<ReviewCall>& calls() const { return calls_; }
    int count(ReviewCallKind kind) const { return static_cast<int>(counts_[static_cast<size_t>(kind)]); }
    void clear() {
        calls_.clear();
        counts_ = {};
    }

    // Later requests fail with this error (empty text: they succeed, the default).
    void setRequestError(std::string error) { requestError_ = std::move(error); }

    // Hold or release the answers (delivered at once by default).
    HeldCalls& requestCompletions() { return requests_; }
    HeldCalls& launchCompletions() { return launches_; }

private:
    void record(ReviewCall call);

    RecentCalls<ReviewCall> calls_;
    std::array<std::uint64_t, 2> counts_{};
    std::string requestError_;
    int nextToken_ = 1;
    HeldCalls requests_;
    HeldCalls launches_;
};

}  // namespace platform
