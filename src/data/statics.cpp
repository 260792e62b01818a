// Every static of the data layer.
#include "data/statics.h"

#include "data/ads_manager.h"
#include "data/data_class.h"
#include "data/mobile_ad_manager.h"

namespace data {

void resetStatics() {
    DataClass::resetStatics();
    MobileAdManager::resetStatics();
    AdsManager::resetStatics();
}

}  // namespace data
