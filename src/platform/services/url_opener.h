// Hands web pages and mail links to the system, and a headless recorder of its calls.
#pragma once

#include <string>
#include <string_view>

#include "platform/services/recent_calls.h"

namespace platform {

// Fire and forget: what the system does with the link is only logged by the implementation.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void openUrl(std::string_view url) = 0;
    // A whole "mailto:" link, subject and body included, passed on as written.
    virtual void openMail(std::string_view mailtoLink) = 0;
};

enum class UrlCallKind { Url, Mail };

struct UrlCall {
    UrlCallKind kind = UrlCallKind::Url;
    std::string target;
};

class HeadlessUrlOpener final : public UrlOpener {
public:
    void openUrl(std::string_view url) override { calls_.push({UrlCallKind::Url, std::string(url)}); }
    void openMail(std::string_view mailtoLink) override { calls_.push({UrlCallKind::Mail, std::string(mailtoLink)}); }

    // The latest calls; `calls().total()` counts them all.
    const RecentCalls<UrlCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    RecentCalls<UrlCall> calls_;
};

}  // namespace platform
