// The one table of what the game stores: every key family with its kind and the default its
// usual read passes. A key is reached only through its typed accessor, so it is always written
// with its kind. Some keys are read with another default in one place; those reads pass it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/storage/pref_store.h"

namespace board::keys {

enum class Kind { Int, Float, Text, Flag, IntList };

// A stored int.
class IntKey {
public:
    static constexpr Kind kind = Kind::Int;
    IntKey(std::string name, int fallback) : name_(std::move(name)), default_(fallback) {}
    const std::string& name() const { return name_; }
    int defaultValue() const { return default_; }
    int get(const platform::PrefStore& prefs) const { return prefs.getInt(name_, default_); }
    int get(const platform::PrefStore& prefs, int fallback) const { return prefs.getInt(name_, fallback); }
    bool set(platform::PrefStore& prefs, int value) const { return prefs.setInt(name_, value); }
    // Adds `amount` to the value read with the usual default, stopping at the int range's ends;
    // returns the new value. Counters go through addCount (stored_values.h), which logs.
    int add(platform::PrefStore& prefs, int amount) const;
    bool exists(const platform::PrefStore& prefs) const { return prefs.hasKey(name_); }

private:
    std::string name_;
    int default_;
};

// A stored 32-bit float (both currencies are floats).
class FloatKey {
public:
    static constexpr Kind kind = Kind::Float;
    FloatKey(std::string name, float fallback) : name_(std::move(name)), default_(fallback) {}
    const std::string& name() const { return name_; }
    float defaultValue() const { return default_; }
    float get(const platform::PrefStore& prefs) const { return prefs.getFloat(name_, default_); }
    float get(const platform::PrefStore& prefs, float fallback) const { return prefs.getFloat(name_, fallback); }
    bool set(platform::PrefStore& prefs, float value) const { return prefs.setFloat(name_, value); }
    float add(platform::PrefStore& prefs, float amount) const;
    bool exists(const platform::PrefStore& prefs) const { return prefs.hasKey(name_); }

private:
    std::string name_;
    float default_;
};

// A stored text (the time keys hold "MM/dd/yyyy HH:mm:ss" in UTC).
class TextKey {
public:
    static constexpr Kind kind = Kind::Text;
    TextKey(std::string name, std::string fallback) : name_(std::move(name)), default_(std::move(fallback)) {}
    const std::string& name() const { return name_; }
    const std::string& defaultValue() const { return default_; }
    std::string get(const platform::PrefStore& prefs) const { return prefs.getString(name_, default_); }
    std::string get(const platform::PrefStore& prefs, std::string_view fallback) const {
        return prefs.getString(name_, fallback);
    }
    bool set(platform::PrefStore& prefs, std::string_view value) const { return prefs.setString(name_, value); }
    bool exists(const platform::PrefStore& prefs) const { return prefs.hasKey(name_); }

private:
    std::string name_;
    std::string default_;
};

// A flag stored as an int: true only when the stored int (or the default as 1 or 0) is 1.
class FlagKey {
public:
    static constexpr Kind kind = Kind::Flag;
    FlagKey(std::string name, bool fallback) : name_(std::move(name)), default_(fallback) {}
    const std::string& name() const { return name_; }
    bool defaultValue() const { return default_; }
    bool get(const platform::PrefStore& prefs) const { return get(prefs, default_); }
    bool get(const platform::PrefStore& prefs, bool fallback) const { return prefs.getInt(name_, fallback ? 1 : 0) == 1; }
    bool set(platform::PrefStore& prefs, bool value) const { return prefs.setInt(name_, value ? 1 : 0); }
    bool exists(const platform::PrefStore& prefs) const { return prefs.hasKey(name_); }

private:
    std::string name_;
    bool default_;
};

// A stored list of ints, read with a default list when absent.
class IntListKey {
public:
    static constexpr Kind kind = Kind::IntList;
    IntListKey(std::string name, std::vector<int> fallback) : name_(std::move(name)), default_(std::move(fallback)) {}
    const std::string& name() const { return name_; }
    const std::vector<int>& defaultValue() const { return default_; }
    std::vector<int> get(const platform::PrefStore& prefs) const { return prefs.getIntList(name_, default_); }
    std::vector<int> get(const platform::PrefStore& prefs, const std::vector<int>& fallback) const {
        return prefs.getIntList(name_, fallback);
    }
    bool set(platform::PrefStore& prefs, const std::vector<int>& values) const { return prefs.setIntList(name_, values); }
    bool exists(const platform::PrefStore& prefs) const { return prefs.hasKey(name_); }

private:
    std::string name_;
    std::vector<int> default_;
};

// m is the mode number 1..3 (Classic 1, Timed 2, Hard 3); n a level or item number from 1.

// Position and progress.
IntKey CurrModeNum();
IntKey CurrLvlNum();
IntKey LvlUnlocked(int m);
IntKey LvlStars(int m, int n);
FlagKey LvlKeyPicked(int m, int n);
IntKey ModeCompleted(int m);
FlagKey IsTutorialPlayed();

// Start-up and one-time notices.
IntKey NewUser();
IntKey Lvl1Played();
IntKey BuildVersion();
IntKey ModeNotif();
IntKey XtraPowerShown();
IntKey PrivacyAccepted();

// Currencies and power-ups. The gems-for-power-ups purchase reads the three charges with the
// defaults below.
FloatKey Currency(int number);  // 1 coins, 2 gems
FloatKey Gems();                // the older coin balance, read once to create "Currency_1"
IntKey EmptyTubes();
IntKey UndoMoves();
IntKey HintCounts();
IntKey SkipLvlCount();
constexpr int kEmptyTubesPurchaseDefault = 1;
constexpr int kUndoMovesPurchaseDefault = 5;
constexpr int kHintCountsPurchaseDefault = 10;

// Shop items ("Tube" + n, "Theme" + n, "Cap" + n): true = locked. The shop reads each with the
// item's own default; everywhere else an absent item reads as locked.
FlagKey ShopItemLocked(std::string_view category, int n);
IntListKey PickedItemNum();

// Rewards and timers.
IntKey PickedKeys();
IntKey CoinChestStars();
IntKey GemBankCount();
FloatKey ProgressVal();
FloatKey ProgValue();
// The time keys read as "now" when absent; their readers pass the current time.
TextKey SpinTime();
IntKey SpinWithAd();
TextKey OfflineTime();
TextKey StarterOfferTime();
TextKey SpecialOfferTime();
IntKey WonLvls();
// The number of the last win ("WonLvls" after it) whose coins are stored: a win pays once.
IntKey WonCoinsPaid();
// The same for a win's multiplier extra, stored when the multiplier is taken.
IntKey WonXCoinsPaid();

// Settings, review and social.
IntKey Audio();
IntKey Music();
IntKey Vibration();
IntKey LevelComplete();
IntKey IsReviewed();
IntKey InAppReviewTested();
IntKey FacebookRewarded();
IntKey InstaRewarded();
TextKey FbId();

// One key of every family, built by the accessors above: the checks that every family keeps its
// kind and its default walk this list.
using AnyKey = std::variant<IntKey, FloatKey, TextKey, FlagKey, IntListKey>;
const std::vector<AnyKey>& families();

}  // namespace board::keys
