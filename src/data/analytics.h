// The event counting of the run: one lives for the whole run, runs the start-up decisions for a
// new player and counts the tutorial board's build.
#pragma once

#include "board/main_manager.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/signal.h"

namespace data {

class Analytics : public platform::Behaviour {
public:
    // The first one made; it survives scene loads and later copies remove themselves.
    static platform::Handle<Analytics> inst;
    // Set by the first-run start-up, which lives on the board's manager below this layer.
    static inline bool& isNewUser = board::MainManager::isNewUser;
    static void resetStatics() { inst = {}; }

    // The start-up decisions are made (the updating panel goes).
    void AbTest();

    // Frame hooks.
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    platform::Subscription tutorialBuilt_;
};

}  // namespace data
