// Every static of the data layer.
#include "data/statics.h"

#include "data/data_class.h"

namespace data {

void resetStatics() { DataClass::resetStatics(); }

}  // namespace data
