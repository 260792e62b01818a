// Every static of the data layer.
#include "data/statics.h"

#include "data/ads_manager.h"
#include "data/data_class.h"
#include "data/fly_ins/coins_collector.h"
#include "data/mobile_ad_manager.h"
#include "data/wallet.h"

namespace data {

void resetStatics() {
    DataClass::resetStatics();
    MobileAdManager::resetStatics();
    AdsManager::resetStatics();
    Wallet::resetStatics();
    fly_ins::CoinsCollector::resetStatics();
}

}  // namespace data
