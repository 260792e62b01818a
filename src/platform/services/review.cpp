// The headless review-flow recorder.
#include "platform/services/review.h"

#include <utility>

namespace platform {

void HeadlessReviewFlow::requestReviewFlow(RequestCompletion completion) {
    record({ReviewCallKind::Request, {}});
    ReviewRequestResult result;
    if (requestError_.empty()) {
        result.ok = true;
        // The number advances only on success: "review-1", a failed request, then "review-2".
        result.info.token = "review-" + std::to_string(nextToken_++);
    } else {
        result.error = requestError_;
    }
    if (!completion) return;
    // The result is fixed here, so a later setRequestError leaves a held answer unchanged.
    requests_.deliver([completion = std::move(completion), result = std::move(result)] {
        completion(result);
    });
}

void HeadlessReviewFlow::launchReviewFlow(const ReviewInfo& info, LaunchCompletion completion) {
    record({ReviewCallKind::Launch, info.token});
    launches_.deliver(std::move(completion));
}

void HeadlessReviewFlow::record(ReviewCall call) {
    // The kind is the index, Request 0 and Launch 1, and is read before the call is moved away
    // below.
    ++counts_[static_cast<size_t>(call.kind)];
    calls_.push(std::move(call));
}

}  // namespace platform
