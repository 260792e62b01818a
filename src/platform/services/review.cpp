// The headless review-flow recorder.
#include "platform/services/review.h"

#include <algorithm>
#include <utility>

namespace platform {

void HeadlessReviewFlow::requestReviewFlow(RequestCompletion completion) {
    calls_.push_back({ReviewCallKind::Request, {}});
    ReviewRequestResult result;
    if (requestError_.empty()) {
        result.ok = true;
        result.info.token = "review-" + std::to_string(nextToken_++);
    } else {
        result.error = requestError_;
    }
    if (!completion) return;
    requests_.deliver([completion = std::move(completion), result = std::move(result)] {
        completion(result);
    });
}

void HeadlessReviewFlow::launchReviewFlow(const ReviewInfo& info, LaunchCompletion completion) {
    calls_.push_back({ReviewCallKind::Launch, info.token});
    launches_.deliver(std::move(completion));
}

int HeadlessReviewFlow::count(ReviewCallKind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [kind](const ReviewCall& c) { return c.kind == kind; }));
}

}  // namespace platform
