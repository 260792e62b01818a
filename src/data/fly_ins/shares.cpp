// Whole shares with the remainder on the last picture.
#include "data/fly_ins/shares.h"

#include <cmath>

namespace data::fly_ins {

float shareOf(float total, int count, int index) {
    if (count <= 0 || index < 0 || index >= count || !std::isfinite(total)) return 0;
    const double each = std::trunc(static_cast<double>(total) / count);
    if (index < count - 1) return static_cast<float>(each);
    return static_cast<float>(static_cast<double>(total) - each * (count - 1));
}

}  // namespace data::fly_ins
