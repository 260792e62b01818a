// The counted events of play: the tutorial board built, a level won, a level lost. The game flow
// calls the level ones; the label is the 0-based level number in play.
#pragma once

namespace platform {
class Engine;
}

namespace data {

// "new02", once per device.
void countTutorialBuilt(platform::Engine& engine);
// "all03" once per device and level, "all04" each time.
void countLevelWon(platform::Engine& engine);
// "all05" once per device and level, "all06" each time.
void countLevelLost(platform::Engine& engine);

}  // namespace data
