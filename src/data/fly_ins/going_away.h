// Whether an object is being destroyed, itself or with an ancestor: a run cut short by that
// still lands its money but answers no one (the listeners may be going too).
#pragma once

#include "platform/core/game_object.h"

namespace data::fly_ins {

inline bool goingAway(const platform::GameObject& object) {
    for (const platform::GameObject* o = &object; o; o = o->parent())
        if (o->destroyRequested()) return true;
    return false;
}

}  // namespace data::fly_ins
