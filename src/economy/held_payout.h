// A payout stored at the tap whose pictures start flying a moment later: until then the counters
// keep showing the balance before it (held in flight), and whatever is still held lands when the
// wait ends another way (the panel closed or gone), so a counter never stays short.
#pragma once

#include <utility>

#include "data/wallet.h"

namespace economy {

class HeldPayout {
public:
    HeldPayout() = default;
    HeldPayout(const HeldPayout&) = delete;
    HeldPayout& operator=(const HeldPayout&) = delete;
    ~HeldPayout() { release(); }

    void hold(int currency, float amount) {
        release();
        if (!(amount > 0)) return;
        currency_ = currency;
        amount_ = amount;
        data::Wallet::startFlight(currency, amount);
    }
    // Hands the held amount back to the counters (a fly-in then takes it over); what was held.
    float release() {
        const float amount = std::exchange(amount_, 0.0f);
        if (amount > 0) data::Wallet::land(currency_, amount);
        return amount;
    }
    bool holding() const { return amount_ > 0; }

private:
    int currency_ = 0;
    float amount_ = 0;
};

}  // namespace economy
