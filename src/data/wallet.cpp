// Balances through the key table, counters as weak handles, in-flight amounts per currency.
#include "data/wallet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "board/player_keys.h"
#include "platform/core/engine.h"
#include "platform/storage/pref_store.h"
#include "platform/ui/text.h"

namespace data {

namespace {

// Keeps the currency balances and the text counters that show them, holding back money that is
// still flying. Each entry of kCurrencies owns the Purse at the same index. AddCurrency changes
// the stored balance, and Spend goes through it with a negative value; startFlight and land change
// only inFlight. Each of these refreshes the counters and then raises updated. With 100 stored and
// 50 in flight a counter shows 50, and a landing of 5 brings it to 55.
struct Purse {
    std::vector<platform::Handle<platform::Text>> counters;
    // Double: many small landings must not drift from the stored float.
    double inFlight = 0;
};

constexpr std::array<int, 2> kCurrencies{Wallet::kCoins, Wallet::kGems};
std::array<Purse, kCurrencies.size()> purses;

// Gives null for a currency not in kCurrencies; the public methods rely on this to turn unknown
// numbers away.
Purse* purseOf(int currency) {
    for (size_t i = 0; i < kCurrencies.size(); ++i)
        if (kCurrencies[i] == currency) return &purses[i];
    return nullptr;
}

// Subtracts before cutting the fraction: 100.5 stored with 0.75 in flight is 99.75 and shows 99. A
// value that is not finite shows 0.
long long wholeShown(float stored, double inFlight) {
    const double value = std::trunc(static_cast<double>(stored) - inFlight);
    if (!std::isfinite(value)) return 0;
    // Far beyond any real balance; keeps the cast defined.
    return static_cast<long long>(std::clamp(value, -9.0e15, 9.0e15));
}

void show(int currency, platform::Text& counter, const platform::PrefStore& prefs) {
    counter.setText(std::to_string(Wallet::shown(prefs, currency)));
}

}  // namespace

platform::Signal<> Wallet::updated;

std::optional<int> Wallet::currencyOf(std::string_view keyName) {
    for (int currency : kCurrencies)
        if (board::keys::Currency(currency).name() == keyName) return currency;
    return std::nullopt;
}

bool Wallet::AddCurrency(platform::PrefStore& prefs, float value, int currency) {
    // Refusing infinities and NaN keeps them out of the stored balance, where later additions
    // could not remove them. Negative values pass, since Spend needs them.
    if (!purseOf(currency) || !std::isfinite(value)) return false;
    board::keys::Currency(currency).add(prefs, value);
    UpdateCurrency(prefs);
    return true;
}

bool Wallet::AddCurrency(platform::PrefStore& prefs, float value, std::string_view keyName) {
    const std::optional<int> currency = currencyOf(keyName);
    return currency && AddCurrency(prefs, value, *currency);
}

bool Wallet::Spend(platform::PrefStore& prefs, float price, int currency) {
    // A negative or NaN price would be a gift.
    if (!purseOf(currency) || !(price >= 0) || !std::isfinite(price)) return false;
    // Compares with the stored balance, which includes money in flight. A price equal to the
    // balance is accepted and leaves 0.
    if (balance(prefs, currency) < price) return false;
    return AddCurrency(prefs, -price, currency);
}

bool Wallet::Spend(platform::PrefStore& prefs, float price, std::string_view keyName) {
    const std::optional<int> currency = currencyOf(keyName);
    return currency && Spend(prefs, price, *currency);
}

float Wallet::balance(const platform::PrefStore& prefs, int currency) {
    return purseOf(currency) ? board::keys::Currency(currency).get(prefs) : 0.f;
}

long long Wallet::shown(const platform::PrefStore& prefs, int currency) {
    const Purse* purse = purseOf(currency);
    return purse ? wholeShown(balance(prefs, currency), purse->inFlight) : 0;
}

void Wallet::UpdateCurrency(const platform::PrefStore& prefs) { refreshCounters(&prefs); }

// With null prefs each counter reads those of its own engine, which lets startFlight and land work
// without being handed a store.
void Wallet::refreshCounters(const platform::PrefStore* prefs) {
    for (size_t i = 0; i < kCurrencies.size(); ++i) {
        auto& counters = purses[i].counters;
        // Dead handles go first because the loop below dereferences each one left.
        std::erase_if(counters, [](const auto& counter) { return !counter; });
        for (const auto& counter : counters)
            show(kCurrencies[i], *counter, prefs ? *prefs : counter->engine().prefs());
    }
    updated.raise();
}

void Wallet::addCounter(int currency, platform::Handle<platform::Text> counter) {
    Purse* purse = purseOf(currency);
    if (!purse || !counter) return;
    // Adding the same counter twice keeps one entry but still redraws its text.
    if (std::find(purse->counters.begin(), purse->counters.end(), counter) == purse->counters.end())
        purse->counters.push_back(counter);
    show(currency, *counter, counter->engine().prefs());
}

void Wallet::removeCounter(int currency, const platform::Handle<platform::Text>& counter) {
    if (Purse* purse = purseOf(currency))
        std::erase_if(purse->counters, [&](const auto& c) { return !c || c == counter; });
}

int Wallet::counterCount(int currency) {
    const Purse* purse = purseOf(currency);
    if (!purse) return 0;
    return static_cast<int>(std::count_if(purse->counters.begin(), purse->counters.end(),
                                          [](const auto& counter) { return static_cast<bool>(counter); }));
}

// Call this after the amount is stored: it lowers the number shown by that amount, and land()
// raises it again.
void Wallet::startFlight(int currency, float amount) {
    Purse* purse = purseOf(currency);
    if (!purse || !(amount > 0) || !std::isfinite(amount)) return;
    purse->inFlight += amount;
    refreshCounters(nullptr);
}

void Wallet::land(int currency, float amount) {
    Purse* purse = purseOf(currency);
    if (!purse || !(amount > 0) || !std::isfinite(amount)) return;
    // Stopping at zero means that landing more than is held, or a rounding leftover, cannot make a
    // counter show more than is stored.
    purse->inFlight = std::max(0.0, purse->inFlight - amount);
    refreshCounters(nullptr);
}

float Wallet::inFlight(int currency) {
    const Purse* purse = purseOf(currency);
    return purse ? static_cast<float>(purse->inFlight) : 0.f;
}

// Drops the registered counters, the amounts in flight and the listeners of updated. Stored
// balances live in the preferences and are not touched.
void Wallet::resetStatics() {
    for (Purse& purse : purses) purse = {};
    updated.clear();
}

}  // namespace data
