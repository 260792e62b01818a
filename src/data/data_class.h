// The player's progress record: built from the stored keys, written as text for the cloud copy,
// and a received copy merged into the local one (progress only ever goes up).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Log;
class PrefStore;
}  // namespace platform

namespace data {

struct DataLvls {
    std::optional<std::vector<std::uint8_t>> lvlStars;
    friend bool operator==(const DataLvls&, const DataLvls&) = default;
};

// A missing array (null in the text) stays nullopt.
struct Data {
    int coins = 0;
    int gems = 0;
    int skipLvl = 0;
    int xtraTubes = 0;
    int undoMoves = 0;
    int hints = 0;
    std::optional<std::vector<std::uint8_t>> tubes;
    std::optional<std::vector<std::uint8_t>> themes;
    std::optional<std::vector<std::uint8_t>> caps;
    std::optional<std::vector<int>> unlockedLvls;
    std::optional<std::vector<DataLvls>> lvlData;
    friend bool operator==(const Data&, const Data&) = default;
};

// What a merge reaches: data/ sits below the game flow, so the flow hands these in.
struct MergeContext {
    platform::PrefStore& prefs;
    platform::Log& log;
    // Each mode's level count, Classic first: a received unlock is kept to 1..count + 1.
    std::vector<int> totalLvls;
    // Recounts the stars once the levels are merged; set by the game flow, nothing when empty.
    std::function<void()> countTotalStars;
};

class DataClass {
public:
    static constexpr int kModeCount = 3;
    static constexpr int kTubeCount = 36;
    static constexpr int kThemeCount = 18;
    static constexpr int kCapCount = 9;

    // Built from the store the first time it is read, then kept: later reads return the kept
    // record even when the keys have changed since.
    static Data& LocalData(const platform::PrefStore& prefs);
    static void SetLocalData(Data data);
    // The last record read from text by a merge.
    static std::optional<Data> CloudData;
    // Set when the received record is behind the local one (it should be sent again). The game
    // keeps this flag on its UI manager; it lives here because data/ sits below the game flow.
    static bool progNeedsToUpdate;

    // Each reads the store afresh. Items: the owned numbers, ascending.
    static std::vector<std::uint8_t> UnlockedTubes(const platform::PrefStore& prefs);
    static std::vector<std::uint8_t> UnlockedBgThemes(const platform::PrefStore& prefs);
    static std::vector<std::uint8_t> UnlockedCaps(const platform::PrefStore& prefs);
    // One entry per mode: its "LvlUnlocked".
    static std::vector<int> UnlockedLvls(const platform::PrefStore& prefs);
    // Per mode, the stars of every level before its unlocked one.
    static std::vector<DataLvls> LvlStarsData(const platform::PrefStore& prefs);

    // nullopt, with `why`, when the text is not a record.
    static std::optional<Data> StringToData(std::string_view text, std::string* why = nullptr);
    static std::string DataToString(const Data& data);

    // Reads the received text and merges it into the kept local record and the store, in one
    // transaction. Every failure is a log line; a step that fails leaves the next ones to run.
    static void CompareWithLocalData(std::string_view progression, const MergeContext& context);

    // The merge's steps, against the kept local record. Each returns its failure's text, or
    // nullopt when it ran through.
    using Failure = std::optional<std::string>;
    static Failure ComAss_UnlockedLvls(const Data& received, const MergeContext& context);
    static Failure ComAss_DataLvl(const Data& received, const MergeContext& context);
    static Failure ComAss_UnlockedTubes(const Data& received, const MergeContext& context);
    static Failure ComAss_UnlockedThemes(const Data& received, const MergeContext& context);
    static Failure ComAss_UnlockedCaps(const Data& received, const MergeContext& context);

    static void resetStatics();

private:
    static std::optional<Data> local_;
};

}  // namespace data
