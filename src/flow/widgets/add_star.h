// Debug builds only, on a button: gives every won level of every mode 20 stars and the coin
// chest 20 for each, to try the star rewards without playing.
#pragma once

#ifndef NDEBUG

#include "platform/core/component.h"

namespace flow {

class AddStar : public platform::Behaviour {
public:
    static constexpr int kStars = 20;

    void onEnable() override;
    void onDisable() override;
    void Clicked();

private:
    int listener_ = 0;
};

}  // namespace flow

#endif  // NDEBUG
