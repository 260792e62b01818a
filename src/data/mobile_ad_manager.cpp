// Ads through the platform's ads service.
#include "data/mobile_ad_manager.h"

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/services/log.h"
#include "platform/services/services.h"

namespace data {

// Passes ad requests to the engine's ads service from a single object that outlives scene loads.
// awake() settles which copy holds the shared handle, start() initialises the service for that
// copy alone, and onDestroy() releases the handle. The show and hide calls keep no state here.
platform::Handle<MobileAdManager> MobileAdManager::instance;

// A later copy asks for its own destruction and leaves the handle alone; start() repeats the
// identity check because it may still run on that copy.
void MobileAdManager::awake() {
    if (instance && instance.get() != this) {
        scene().destroy(gameObject());
        return;
    }
    instance = platform::handleTo(*this);
    scene().dontDestroyOnLoad(gameObject());
}

void MobileAdManager::start() {
    // A copy that is removing itself must not start the package a second time.
    if (instance.get() == this) engine().services().ads.initialise();
}

void MobileAdManager::onDestroy() {
    // A discarded copy is destroyed too, and must not clear the handle of the one that stays.
    if (instance.get() == this) instance = {};
}

void MobileAdManager::ShowBanner() { engine().services().ads.showBanner(platform::BannerPosition::Top); }

void MobileAdManager::HideBanner() { engine().services().ads.hideBanner(); }

void MobileAdManager::LoadBanner() { startRoutine(bannerAfterDelay()); }

// Runs as a routine, so LoadBanner returns at once and the banner request follows after the delay.
platform::Routine MobileAdManager::bannerAfterDelay() {
    co_await platform::seconds(kBannerDelaySeconds);
    ShowBanner();
}

void MobileAdManager::ShowInterstitial() { engine().services().ads.showInterstitial(); }

void MobileAdManager::ShowRewardedAd() {
    // The video may close after this bridge is gone.
    platform::Handle<MobileAdManager> self = platform::handleTo(*this);
    engine().services().ads.showRewardedVideo([self](bool completed, const std::string& advertiser) {
        if (MobileAdManager* ads = self.get()) ads->CompleteMethod(completed, advertiser);
    });
}

// Receives both finished and abandoned videos and only logs the outcome; no reward is granted
// here.
void MobileAdManager::CompleteMethod(bool completed, const std::string& advertiser) {
    engine().log().info("Closed rewarded from: " + advertiser + " -> Completed " + (completed ? "True" : "False"));
}

}  // namespace data
