// An interstitial whenever the object is shown.
#include "data/ad.h"

#include "data/mobile_ad_manager.h"

namespace data {

void AD::onEnable() { MobileAdManager::showInterstitial(); }

}  // namespace data
