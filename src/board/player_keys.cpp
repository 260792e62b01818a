// The key table.
#include "board/player_keys.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace board::keys {
namespace {

// Builds the name and default of each stored value, so callers hold a typed key and never spell a
// name. Per-mode and per-level names come from the two helpers here, and the accessors return
// small key objects by value that touch no storage until get, set or add is called with a store.
// The add methods read, correct and write back in one call, and families gathers sample keys from
// the same accessors.
std::string modeKey(int m, std::string_view rest) { return "Mode_" + std::to_string(m) + std::string(rest); }

std::string levelKey(int m, int n, std::string_view rest) {
    return "Mode_" + std::to_string(m) + "_Lvl_" + std::to_string(n) + std::string(rest);
}

}  // namespace

int IntKey::add(platform::PrefStore& prefs, int amount) const {
    // Stops at the ends of the range rather than wrapping round.
    const long long sum = static_cast<long long>(get(prefs)) + amount;
    // The sum is made in long long, so it cannot overflow before the clamp: INT_MAX plus 5 is
    // stored as INT_MAX. The result of set is not passed on, so the returned number is the
    // computed one even when the write fails.
    const int value = static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
    set(prefs, value);
    return value;
}

float FloatKey::add(platform::PrefStore& prefs, float amount) const {
    // A stored value that is not a number counts from the default, or no sum would ever be one.
    const float stored = get(prefs);
    // Infinity is replaced as well as NaN. With a default of 0 and a stored NaN, adding 10 gives
    // 10.
    const float value = (std::isfinite(stored) ? stored : default_) + amount;
    set(prefs, value);
    return value;
}

IntKey CurrModeNum() { return {"CurrModeNum", 1}; }
IntKey CurrLvlNum() { return {"CurrLvlNum", 1}; }
IntKey LvlUnlocked(int m) { return {modeKey(m, "_LvlUnlocked"), 1}; }
// Mode 3, level 7 gives "Mode_3_Lvl_7_Stars". Changing a name part or its order would make values
// already stored under the old name unreachable.
IntKey LvlStars(int m, int n) { return {levelKey(m, n, "_Stars"), 0}; }
FlagKey LvlKeyPicked(int m, int n) { return {levelKey(m, n, "_KeyPicked"), false}; }
IntKey ModeCompleted(int m) { return {modeKey(m, "_Completed"), 0}; }
FlagKey IsTutorialPlayed() { return {"IsTutorialPlayed", false}; }

IntKey NewUser() { return {"NewUser", 0}; }
IntKey Lvl1Played() { return {"Lvl1Played", 0}; }
// The default matters to MainManager::awake, which treats anything up to 54 as due for its update;
// a higher default would make installs without the key skip it.
IntKey BuildVersion() { return {"BuildVersion", 54}; }
IntKey ModeNotif() { return {"ModeNotif", 0}; }
IntKey XtraPowerShown() { return {"XtraPowerShown", 0}; }
IntKey PrivacyAccepted() { return {"PrivacyAccepted", 0}; }

FloatKey Currency(int number) { return {"Currency_" + std::to_string(number), 0.f}; }
FloatKey Gems() { return {"Gems", 0.f}; }
IntKey EmptyTubes() { return {"EmptyTubes", 0}; }
IntKey UndoMoves() { return {"UndoMoves", 0}; }
IntKey HintCounts() { return {"HintCounts", 0}; }
IntKey SkipLvlCount() { return {"SkipLvlCount", 0}; }

// The number follows the category with no separator, so "Tube" and 3 give "Tube3". The default of
// true makes an item with no entry count as locked.
FlagKey ShopItemLocked(std::string_view category, int n) { return {std::string(category) + std::to_string(n), true}; }
// MainManager::awake passes an empty list instead of this default, because {1, 1} would hide that
// nothing is stored.
IntListKey PickedItemNum() { return {"PickedItemNum", {1, 1}}; }

IntKey PickedKeys() { return {"PickedKeys", 0}; }
IntKey CoinChestStars() { return {"CoinChestStars", 0}; }
IntKey GemBankCount() { return {"GemBankCount", 0}; }
FloatKey ProgressVal() { return {"ProgressVal", 0.f}; }
FloatKey ProgValue() { return {"ProgValue", 0.2f}; }
TextKey SpinTime() { return {"SpinTime", ""}; }
IntKey SpinWithAd() { return {"SpinWithAd", 0}; }
TextKey OfflineTime() { return {"OfflineTime", ""}; }
TextKey StarterOfferTime() { return {"StarterOfferTime", ""}; }
TextKey SpecialOfferTime() { return {"SpecialOfferTime", ""}; }
IntKey WonLvls() { return {"WonLvls", 0}; }
IntKey WonCoinsPaid() { return {"WonCoinsPaid", 0}; }
IntKey WonXCoinsPaid() { return {"WonXCoinsPaid", 0}; }

IntKey Audio() { return {"Audio", 1}; }
IntKey Music() { return {"Music", 1}; }
IntKey Vibration() { return {"Vibration", 1}; }
IntKey LevelComplete() { return {"LevelComplete", 1}; }
IntKey IsReviewed() { return {"IsReviewed", 0}; }
IntKey InAppReviewTested() { return {"InAppReviewTested", 0}; }
IntKey FacebookRewarded() { return {"FacebookRewarded", 0}; }
IntKey InstaRewarded() { return {"InstaRewarded", 0}; }
TextKey FbId() { return {"fbId", ""}; }

const std::vector<AnyKey>& families() {
    // Built on the first call and kept for the run, so the returned reference stays valid.
    // Families with parameters appear with sample arguments, and a new accessor has to be added
    // here by hand to be covered.
    static const std::vector<AnyKey> table = {
        CurrModeNum(), CurrLvlNum(), LvlUnlocked(2), LvlStars(3, 7), LvlKeyPicked(1, 4), ModeCompleted(1),
        IsTutorialPlayed(), NewUser(), Lvl1Played(), BuildVersion(), ModeNotif(), XtraPowerShown(),
        PrivacyAccepted(), Currency(1), Currency(2), Gems(), EmptyTubes(), UndoMoves(), HintCounts(),
        SkipLvlCount(), ShopItemLocked("Tube", 3), ShopItemLocked("Theme", 2), ShopItemLocked("Cap", 9),
        PickedItemNum(), PickedKeys(), CoinChestStars(), GemBankCount(), ProgressVal(), ProgValue(),
        SpinTime(), SpinWithAd(), OfflineTime(), StarterOfferTime(), SpecialOfferTime(), WonLvls(), WonCoinsPaid(), WonXCoinsPaid(), Audio(),
        Music(), Vibration(), LevelComplete(), IsReviewed(), InAppReviewTested(), FacebookRewarded(),
        InstaRewarded(), FbId(),
    };
    return table;
}

}  // namespace board::keys
