// The merge of a received record into the local one. Progress only goes up: every step compares
// with what the store holds now as well as the kept local record, and received values are kept
// to the ranges the game has.
#include <algorithm>
#include <climits>
#include <exception>
#include <string>

#include "board/player_keys.h"
#include "data/data_class.h"
#include "platform/services/log.h"
#include "platform/storage/pref_store.h"

namespace data {
namespace {

using ItemList = std::optional<std::vector<std::uint8_t>>;

// A failing step is its line; the merge goes on with the next one.
template <typename Step>
void guarded(const MergeContext& context, const char* prefix, Step step) {
    // A step that throws a std::exception is logged under the same prefix as one that returns a
    // failure. Neither leaves this function, so one bad list does not unwind the transaction
    // around the steps.
    try {
        if (const DataClass::Failure failure = step()) context.log.error(prefix + *failure);
    } catch (const std::exception& error) {
        context.log.error(prefix + std::string(error.what()));
    }
}

// A received item list: the numbers it has that the local one lacks become owned.
DataClass::Failure mergeItems(const ItemList& received, ItemList& local, const char* category, int count,
                              const MergeContext& context) {
    if (!received) return std::string("no ") + category + " list received";
    if (!local) return std::string("no local ") + category + " list";
    std::vector<std::uint8_t>& mine = *local;
    // A longer local list counts as ahead by its length alone: nothing is merged and the flag is
    // raised. The merge steps only ever raise it, so a later step cannot take back what an earlier
    // one found.
    if (mine.size() > received->size()) {
        DataClass::progNeedsToUpdate = true;
        return std::nullopt;
    }
    // The added slots hold 0, which is no item number, so they differ from any valid received one.
    // Local 1, 2 against received 1, 2, 5 becomes 1, 2, 0, and the walk then unlocks item 5 and
    // fills the slot.
    mine.resize(received->size(), 0);
    for (size_t i = 0; i < mine.size(); ++i) {
        const int n = (*received)[i];
        if (mine[i] == n) continue;
        // Checked before the key is built, so a number the game does not have reaches neither the
        // store nor the record; the rest of the list is still merged.
        if (n < 1 || n > count) {
            context.log.error("com item out of range=> " + std::string(category) + std::to_string(n));
            continue;
        }
        board::keys::ShopItemLocked(category, n).set(context.prefs, false);
        mine[i] = static_cast<std::uint8_t>(n);
    }
    return std::nullopt;
}

}  // namespace

DataClass::Failure DataClass::ComAss_UnlockedLvls(const Data& received, const MergeContext& context) {
    Data& local = LocalData(context.prefs);
    if (!received.unlockedLvls) return "no unlocked levels received";
    if (!local.unlockedLvls) return "no local unlocked levels";
    std::vector<int>& mine = *local.unlockedLvls;
    const std::vector<int>& theirs = *received.unlockedLvls;
    if (mine.size() > theirs.size()) {
        progNeedsToUpdate = true;
        return std::nullopt;
    }
    // An added mode starts at 0, below the 1 that received values are clamped to, so it takes the
    // received value unless the store already holds as much.
    mine.resize(theirs.size(), 0);
    for (size_t i = 0; i < mine.size(); ++i) {
        // The cap is one past the last level, so a mode of 100 levels allows 101, which leaves all
        // 100 before the unlocked one. The max keeps the upper bound from falling below 1, which
        // std::clamp requires. A mode with no count given has no cap.
        const int most = i < context.totalLvls.size() ? std::max(1, context.totalLvls[i] + 1) : INT_MAX;
        const int value = std::clamp(theirs[i], 1, most);
        const board::keys::IntKey key = board::keys::LvlUnlocked(static_cast<int>(i) + 1);
        // The kept record can be older than the store, so both have to be below the received
        // value. With 4 in the record, 9 in the store and 7 received, nothing is written.
        if (std::max(mine[i], key.get(context.prefs)) >= value) continue;
        key.set(context.prefs, value);
        mine[i] = value;
    }
    return std::nullopt;
}

DataClass::Failure DataClass::ComAss_DataLvl(const Data& received, const MergeContext& context) {
    Data& local = LocalData(context.prefs);
    if (!received.lvlData) return "no level data received";
    if (!local.lvlData) return "no local level data";
    std::vector<DataLvls>& mine = *local.lvlData;
    const std::vector<DataLvls>& theirs = *received.lvlData;
    if (mine.size() > theirs.size()) {
        progNeedsToUpdate = true;
        return std::nullopt;
    }
    // The added modes have no star list: the walk below then ends with the failure.
    mine.resize(theirs.size());
    // Growing a list ends the pass and starts another from the first mode. A grown list has the
    // received length from then on, so each mode causes at most one restart and the loop ends.
    // Levels merged in an earlier pass now equal their received value and are not written twice.
    bool again = true;
    while (again) {
        again = false;
        for (size_t i = 0; i < mine.size() && !again; ++i) {
            const int mode = static_cast<int>(i) + 1;
            // Returning here ends the step for the remaining modes, but stars already merged for
            // earlier ones stay in the record and the store.
            if (!theirs[i].lvlStars) return "no star list received for mode " + std::to_string(mode);
            if (!mine[i].lvlStars) return "no local star list for mode " + std::to_string(mode);
            std::vector<std::uint8_t>& stars = *mine[i].lvlStars;
            const std::vector<std::uint8_t>& got = *theirs[i].lvlStars;
            if (stars.size() > got.size()) {
                progNeedsToUpdate = true;
                // Only this mode is passed over; the modes after it are still merged.
                continue;
            }
            if (stars.size() < got.size()) {
                stars.resize(got.size(), 0);
                again = true;  // from the first mode again
                continue;
            }
            for (size_t j = 0; j < stars.size(); ++j) {
                // Received stars are bytes and cannot be negative, so only the upper end needs
                // holding: 5 becomes 3. A received 0 never passes the test below, so it writes
                // nothing.
                const int value = std::min<int>(got[j], 3);
                const board::keys::IntKey key = board::keys::LvlStars(mode, static_cast<int>(j) + 1);
                if (std::max<int>(stars[j], key.get(context.prefs)) >= value) continue;
                key.set(context.prefs, value);
                stars[j] = static_cast<std::uint8_t>(value);
            }
        }
    }
    return std::nullopt;
}

DataClass::Failure DataClass::ComAss_UnlockedTubes(const Data& received, const MergeContext& context) {
    return mergeItems(received.tubes, LocalData(context.prefs).tubes, "Tube", kTubeCount, context);
}

DataClass::Failure DataClass::ComAss_UnlockedThemes(const Data& received, const MergeContext& context) {
    return mergeItems(received.themes, LocalData(context.prefs).themes, "Theme", kThemeCount, context);
}

DataClass::Failure DataClass::ComAss_UnlockedCaps(const Data& received, const MergeContext& context) {
    return mergeItems(received.caps, LocalData(context.prefs).caps, "Cap", kCapCount, context);
}

void DataClass::CompareWithLocalData(std::string_view progression, const MergeContext& context) {
    std::string why;
    std::optional<Data> received = StringToData(progression, &why);
    if (!received) {
        context.log.error("cloud data conversion error=> " + why);
        return;
    }
    // Copied before the steps run, so it keeps the values as received, including those the steps
    // then clamp or refuse.
    CloudData = received;
    context.log.info("cloud data converted=>Data");
    // Coins, gems and the power-up counts are the device's own: they are never merged.
    context.prefs.transaction([&] {
        guarded(context, "com unlocked lvls=> ", [&] { return ComAss_UnlockedLvls(*received, context); });
        guarded(context, "com data lvls=> ", [&] { return ComAss_DataLvl(*received, context); });
        guarded(context, "com count total star=> ", [&]() -> Failure {
            // Calling an empty std::function throws, which guarded would log as a failed step; the
            // test makes a missing callback a quiet skip.
            if (context.countTotalStars) context.countTotalStars();
            return std::nullopt;
        });
        guarded(context, "com tubes star=> ", [&] { return ComAss_UnlockedTubes(*received, context); });
        guarded(context, "com theme star=> ", [&] { return ComAss_UnlockedThemes(*received, context); });
        guarded(context, "com caps star=> ", [&] { return ComAss_UnlockedCaps(*received, context); });
    });
}

}  // namespace data
