// The wallet: the one way coins and gems change while panels are open, and the counters that
// show them. A payer stores the whole amount first (nothing earned is lost to a crash); a fly-in
// effect then only holds part of it "in flight" so the counters count up as its pictures land.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace platform {
class PrefStore;
class Text;
}  // namespace platform

namespace data {

class Wallet {
public:
    // Currency numbers, as board::keys::Currency takes them.
    static constexpr int kCoins = 1;
    static constexpr int kGems = 2;

    // The number of a currency key name ("Currency_1" -> 1); nullopt for one the game lacks.
    static std::optional<int> currencyOf(std::string_view keyName);

    // Stores stored + value (a negative value spends; there is no lower bound) and runs
    // UpdateCurrency. False, with nothing changed, for a currency the game does not have.
    static bool AddCurrency(platform::PrefStore& prefs, float value, int currency);
    static bool AddCurrency(platform::PrefStore& prefs, float value, std::string_view keyName);

    // Spends the price when the stored balance reaches it (equal is enough); otherwise refuses
    // and changes nothing.
    static bool Spend(platform::PrefStore& prefs, float price, int currency);
    static bool Spend(platform::PrefStore& prefs, float price, std::string_view keyName);

    static float balance(const platform::PrefStore& prefs, int currency);
    // What the counters show: the whole number, truncated toward zero, of the stored balance
    // less the amount still in flight.
    static long long shown(const platform::PrefStore& prefs, int currency);

    // Every registered counter shows `shown`; dead counters are dropped. Raises `updated`.
    static void UpdateCurrency(const platform::PrefStore& prefs);

    // A counter shows its currency from the moment it registers (read from its own engine's
    // store). Registering twice keeps one entry.
    static void addCounter(int currency, platform::Handle<platform::Text> counter);
    static void removeCounter(int currency, const platform::Handle<platform::Text>& counter);
    // Live registered counters.
    static int counterCount(int currency);

    // Money already stored that an effect is still carrying to the counter. Each call refreshes
    // the counters through their own engine's store and raises `updated`. In flight never goes
    // below 0; an amount that is not above 0, or an unknown currency, is ignored.
    static void startFlight(int currency, float amount);
    static void land(int currency, float amount);
    static float inFlight(int currency);

    // Raised after each refresh of the counters, so other layers refresh their own labels.
    static platform::Signal<> updated;

    static void resetStatics();

private:
    static void refreshCounters(const platform::PrefStore* prefs);
};

}  // namespace data
