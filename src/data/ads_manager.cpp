// The ads manager's registration.
#include "data/ads_manager.h"

namespace data {

platform::Handle<AdsManager> AdsManager::instance;

void AdsManager::awake() { instance = platform::handleTo(*this); }

void AdsManager::onDestroy() {
    if (instance.get() == this) instance = {};
}

}  // namespace data
