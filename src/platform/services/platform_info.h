// Facts about the device the game runs on, and a headless stand-in tests can set.
#pragma once

#include <optional>

namespace platform {

class PlatformInfo {
public:
    virtual ~PlatformInfo() = default;
    // The platform's API level (an Android SDK number); nullopt when it cannot be read.
    virtual std::optional<int> apiLevel() = 0;
};

class HeadlessPlatformInfo final : public PlatformInfo {
public:
    std::optional<int> apiLevel() override {
        ++apiLevelQueries_;
        return apiLevel_;
    }

    // Default 33; nullopt makes the level unreadable.
    void setApiLevel(std::optional<int> level) { apiLevel_ = level; }
    int apiLevelQueries() const { return apiLevelQueries_; }

private:
    std::optional<int> apiLevel_ = 33;
    int apiLevelQueries_ = 0;
};

}  // namespace platform
