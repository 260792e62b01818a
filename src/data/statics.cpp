// Every static of the data layer.
#include "data/statics.h"

#include "data/ads_manager.h"
#include "data/analytics.h"
#include "data/data_class.h"
#include "data/event_counters.h"
#include "data/fly_ins/coins_collector.h"
#include "data/mobile_ad_manager.h"
#include "data/umeng_check.h"
#include "data/wallet.h"

namespace data {

// Resets the data layer by having each listed class clear its own statics. Nothing is discovered
// automatically, so a class with new static state must be added here or its values carry over into
// the next run.
void resetStatics() {
    DataClass::resetStatics();
    MobileAdManager::resetStatics();
    AdsManager::resetStatics();
    Analytics::resetStatics();
    UmengDisMgr::resetStatics();
    UMCheck::resetStatics();
    Wallet::resetStatics();
    fly_ins::CoinsCollector::resetStatics();
}

}  // namespace data
