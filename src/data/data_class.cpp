// The local record, built from the stored keys.
#include "data/data_class.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "board/player_keys.h"

namespace data {

// Builds the player's progress record from the stored keys on the first read and keeps it in
// local_, which later reads, the merge and SetLocalData share. LocalData fills the lists through
// the builders below it, which themselves go to the store on every call. CloudData and
// progNeedsToUpdate are written by the merge. resetStatics returns all three statics to their
// starting state, so the next LocalData builds from the store again.
std::optional<Data> DataClass::CloudData;
bool DataClass::progNeedsToUpdate = false;
std::optional<Data> DataClass::local_;

namespace {

// Far beyond the levels any mode ships: a corrupt unlock must not have the record read millions
// of keys.
constexpr int kMaxLvlsPerMode = 10000;

// Truncated toward zero; a value past the int range is held at its end, NaN is 0.
int wholeUnits(float value) {
    // NaN fails both comparisons below, and casting it to int is undefined, so it is taken out
    // first.
    if (std::isnan(value)) return 0;
    // As a float the int maximum rounds up to 2147483648, one past the range, so the test has to
    // be >= to keep that value out of the cast.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::vector<std::uint8_t> ownedItems(const platform::PrefStore& prefs, std::string_view category, int count) {
    std::vector<std::uint8_t> owned;
    for (int n = 1; n <= count; ++n)
        if (!board::keys::ShopItemLocked(category, n).get(prefs)) owned.push_back(static_cast<std::uint8_t>(n));
    return owned;
}

}  // namespace

Data& DataClass::LocalData(const platform::PrefStore& prefs) {
    if (!local_) {
        namespace keys = board::keys;
        Data record;
        record.coins = wholeUnits(keys::Currency(1).get(prefs));
        record.gems = wholeUnits(keys::Currency(2).get(prefs));
        record.skipLvl = keys::SkipLvlCount().get(prefs);
        record.xtraTubes = keys::EmptyTubes().get(prefs);
        record.undoMoves = keys::UndoMoves().get(prefs);
        record.hints = keys::HintCounts().get(prefs);
        record.tubes = UnlockedTubes(prefs);
        record.themes = UnlockedBgThemes(prefs);
        record.caps = UnlockedCaps(prefs);
        record.unlockedLvls = UnlockedLvls(prefs);
        record.lvlData = LvlStarsData(prefs);
        // Stored only after every field has been read, so an exception on the way leaves local_
        // empty and the next call builds again.
        local_ = std::move(record);
    }
    return *local_;
}

void DataClass::SetLocalData(Data data) { local_ = std::move(data); }

std::vector<std::uint8_t> DataClass::UnlockedTubes(const platform::PrefStore& prefs) {
    return ownedItems(prefs, "Tube", kTubeCount);
}

std::vector<std::uint8_t> DataClass::UnlockedBgThemes(const platform::PrefStore& prefs) {
    return ownedItems(prefs, "Theme", kThemeCount);
}

std::vector<std::uint8_t> DataClass::UnlockedCaps(const platform::PrefStore& prefs) {
    return ownedItems(prefs, "Cap", kCapCount);
}

std::vector<int> DataClass::UnlockedLvls(const platform::PrefStore& prefs) {
    std::vector<int> unlocked;
    for (int m = 1; m <= kModeCount; ++m) unlocked.push_back(board::keys::LvlUnlocked(m).get(prefs));
    return unlocked;
}

std::vector<DataLvls> DataClass::LvlStarsData(const platform::PrefStore& prefs) {
    std::vector<DataLvls> modes;
    for (int m = 1; m <= kModeCount; ++m) {
        // A key of 5 gives four entries, for levels 1 to 4; a key of 1 or less gives an empty
        // list. The extra 1 in the cap lets the list reach exactly 10000 entries.
        const int unlocked = std::min(board::keys::LvlUnlocked(m).get(prefs), kMaxLvlsPerMode + 1);
        std::vector<std::uint8_t> stars;
        for (int n = 1; n < unlocked; ++n)
            stars.push_back(static_cast<std::uint8_t>(std::clamp(board::keys::LvlStars(m, n).get(prefs), 0, 3)));
        modes.push_back({std::move(stars)});
    }
    return modes;
}

void DataClass::resetStatics() {
    local_.reset();
    CloudData.reset();
    progNeedsToUpdate = false;
}

}  // namespace data
