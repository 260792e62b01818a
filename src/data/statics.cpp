// Every static of the data layer.
#include "data/statics.h"

#include "data/ads_manager.h"
#include "data/data_class.h"
#include "data/mobile_ad_manager.h"
#include "data/wallet.h"

namespace data {

void resetStatics() {
    DataClass::resetStatics();
    MobileAdManager::resetStatics();
    AdsManager::resetStatics();
    Wallet::resetStatics();
}

}  // namespace data
