// Phase 5 of the frame.
#include "platform/anim/animators.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/rest.h"

namespace platform {

// Keeps handles to animators and steps the ones that still exist, each with the delta its time
// kind asks for. A handle whose animator is gone reads as null and is passed over, then erased
// once the walk ends. The rest check and the count read the same list.
void Animators::add(Animator& animator) { animators_.push_back(handleTo(animator)); }

void Animators::advance(const Time& time) {
    const std::size_t count = animators_.size();
    bool sawDead = false;
    // Walks by index because an add() during the walk may reallocate the vector, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            sawDead = true;
            continue;
        }
        a->advance(a->timeKind() == TimeKind::Real ? time.unscaledDeltaTime : time.deltaTime);
    }
    if (sawDead) std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
}

void Animators::addRest(RestState& rest, const Time& time) const {
    for (const auto& h : animators_)
        if (const Animator* a = h.get(); a && a->playing(time.timeScale)) {
            rest.moving("animator");
            return;
        }
}

int Animators::count() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                          [](const Handle<Animator>& h) { return h.alive(); }));
}

}  // namespace platform
