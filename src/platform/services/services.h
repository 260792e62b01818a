// One of each outside service, bundled so the game takes them as a single argument.
#pragma once

#include "platform/services/ads.h"
#include "platform/services/haptics.h"
#include "platform/services/platform_info.h"
#include "platform/services/review.h"
#include "platform/services/share_sheet.h"
#include "platform/services/url_opener.h"

namespace platform {

// Borrows; whoever builds it keeps the services alive longer than the bundle.
struct Services {
    Ads& ads;
    ReviewFlow& review;
    PlatformInfo& platformInfo;
    UrlOpener& urls;
    ShareSheet& share;
    Haptics& haptics;
};

// Owns a recorder of every service; tests read the recorders directly.
class HeadlessServices {
public:
    HeadlessServices() = default;
    // The bundle points into this object, so it stays put.
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;

    Services services() { return {ads, review, platformInfo, urls, share, haptics}; }

    HeadlessAds ads;
    HeadlessReviewFlow review;
    HeadlessPlatformInfo platformInfo;
    HeadlessUrlOpener urls;
    HeadlessShareSheet share;
    HeadlessHaptics haptics;
};

}  // namespace platform
