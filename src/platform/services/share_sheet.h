// The system share sheet, and a headless recorder of its calls.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/held_calls.h"
#include "platform/services/recent_calls.h"

namespace platform {

// What the sheet reports back; both texts are the platform's own words, only logged.
struct ShareResult {
    std::string result;
    std::string chosenApp;
};

class ShareSheet {
public:
    using Completion = std::function<void(const ShareResult&)>;

    virtual ~ShareSheet() = default;
    virtual void shareText(std::string_view text, Completion completion) = 0;
};

class HeadlessShareSheet final : public ShareSheet {
public:
    void shareText(std::string_view text, Completion completion) override {
        texts_.push(std::string(text));
        if (!completion) return;
        completions_.deliver([completion = std::move(completion), result = result_] { completion(result); });
    }

    // The latest texts shared, in order; `texts().total()` counts them all.
    const RecentCalls<std::string>& texts() const { return texts_; }
    void clear() { texts_.clear(); }

    // What later shares report. Default: "Shared" through "headless".
    void setResult(ShareResult result) { result_ = std::move(result); }
    HeldCalls& completions() { return completions_; }

private:
    RecentCalls<std::string> texts_;
    ShareResult result_{"Shared", "headless"};
    HeldCalls completions_;
};

}  // namespace platform
