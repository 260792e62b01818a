// Hands web pages and mail links to the system, and a headless recorder of every call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    void openUrl(std::string_view url) override { calls_.push_back({UrlCallKind::Url, std::string(url)}); }
    void openMail(std::string_view mailtoLink) override {
        calls_.push_back({UrlCallKind::Mail, std::string(mailtoLink)});
    }

    const std::vector<UrlCall>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<UrlCall> calls_;
};

}  // namespace platform
