// The engine's 2D hit areas: point queries and begin/end contacts between areas, once a frame.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace platform {

class Collider2D;

// One bit per object layer (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? LayerMask{1} << layer : LayerMask{0};
}

// Implemented by components that want to hear about contacts of the hit areas on their own
// object; `other` is the area on the other object. An object with two areas touching the same
// other area hears once per pair.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void onContactBegin(Collider2D& /*other*/) {}
    virtual void onContactEnd(Collider2D& /*other*/) {}
};

// Contacts are not simulated: two live areas, at least one of them a trigger, are in contact
// while their outlines overlap, as their objects are moved by tweens, routines or code. Begin is
// reported once, on the first frame they overlap (phase 6, after the tweens); end on the first
// frame they no longer do, or at once when either is switched off or destroyed. Areas on the
// same object never touch.
// Listeners are the components on the area's object that implement ContactListener, while they
// are active and enabled and their object is not being destroyed: when an object is destroyed or
// deactivated mid-contact, only the other side hears the end. Listeners may create, switch off
// or destroy areas and objects inside the callbacks.
class Physics2D {
public:
    // The topmost area under a world point: the one nearest the viewer (lowest world z, as the
    // camera looks along +z), and among equals the one that woke last. Areas off the mask's
    // layers, switched off, on inactive objects or being destroyed are skipped.
    Collider2D* overlapPoint(Vec2 world, LayerMask mask = kAllLayers) const;
    // Every area under the point, topmost first.
    std::vector<Collider2D*> overlapPointAll(Vec2 world, LayerMask mask = kAllLayers) const;

    // Point queries see trigger areas unless this is off.
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

    // Frame phase 6: ends contacts that stopped overlapping, begins new ones.
    void step();

    bool touching(const Collider2D& a, const Collider2D& b) const;
    // The areas currently in contact with this one.
    std::vector<Collider2D*> contactsOf(const Collider2D& collider) const;
    int contactCount() const;
    // Areas that have woken and are not destroyed, live or not.
    int colliderCount() const;

private:
    friend class Collider2D;
    struct Contact {
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        bool ended = false;
        bool told[2] = {false, false};  // whether side a / side b was told the contact began
    };

    void add(Collider2D& collider);
    // The area was switched off or is being destroyed: its contacts end now, while it still exists.
    void colliderDisabled(Collider2D& collider);

    void endContact(std::size_t index);
    int findContact(const Collider2D& a, const Collider2D& b) const;
    void notify(std::size_t index, bool begin);
    // Side 0 is the contact's `a`, side 1 its `b`.
    void deliver(std::size_t index, int side, bool begin);
    void compact();

    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Contact> contacts_;
    // Callbacks may reenter; lists are compacted only when the outermost call returns.
    int depth_ = 0;
    bool queriesHitTriggers_ = true;
};

}  // namespace platform
