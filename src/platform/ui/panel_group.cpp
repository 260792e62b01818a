// Group values combined up the parent chain.
#include "platform/ui/panel_group.h"

#include "platform/core/game_object.h"

namespace platform {

// Both lookups climb from the object itself through its parents and read every group on each; with
// no groups, alpha stays 1 and the object counts as interactable.
float PanelGroup::alphaAt(const GameObject& object) {
    float alpha = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const PanelGroup* g : o->getComponents<PanelGroup>()) alpha *= g->alpha;
    return alpha;
}

bool PanelGroup::interactableAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const PanelGroup* g : o->getComponents<PanelGroup>())
            if (!g->interactable) return false;
    return true;
}

}  // namespace platform
