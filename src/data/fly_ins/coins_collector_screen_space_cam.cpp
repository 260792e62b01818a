// Its end is only hiding: no sound, no signal.
#include "data/fly_ins/coins_collector_screen_space_cam.h"

#include "platform/core/game_object.h"

namespace data::fly_ins {

void CoinsCollector_ScreenSpaceCam::finished() { gameObject().setActive(false); }

}  // namespace data::fly_ins
