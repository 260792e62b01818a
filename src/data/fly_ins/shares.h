// How an amount is split over the pictures that carry it.
#pragma once

namespace data::fly_ins {

// Picture `index` of `count`: the whole part of total / count, and the last picture also takes
// the remainder, so the shares always add up to the total. 0 outside 0..count-1.
float shareOf(float total, int count, int index);

}  // namespace data::fly_ins
