// Point queries over the registered hit areas, and the contact bookkeeping of frame phase 6.
#include "platform/input/physics2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/input/collider2d.h"

namespace platform {

namespace {

// Contacts are only worth tracking when one side asked for them; plain tap areas never meet.
bool pairWanted(const Collider2D& a, const Collider2D& b) {
    return (a.isTrigger() || b.isTrigger()) && &a.gameObject() != &b.gameObject();
}

bool listens(const Component& c) {
    const GameObject& o = c.gameObject();
    if (c.destroyRequested() || !o.activeInHierarchy()) return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->destroyRequested()) return false;
    const auto* b = dynamic_cast<const Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

}  // namespace

// Awake runs once per area, so the list never holds the same area twice.
void Physics2D::add(Collider2D& collider) { colliders_.push_back(handleTo(collider)); }

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 world, LayerMask mask) const {
    struct Hit {
        Collider2D* collider;
        float z;
        std::size_t order;
    };
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i].get();
        if (!c) continue;
        if (mask != kAllLayers && !(mask & layerBit(c->gameObject().layer()))) continue;
        if (!queriesHitTriggers_ && c->isTrigger()) continue;
        if (c->overlapPoint(world)) hits.push_back({c, c->transform().position().z, i});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.z != b.z ? a.z < b.z : a.order > b.order;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.collider);
    return out;
}

Collider2D* Physics2D::overlapPoint(Vec2 world, LayerMask mask) const {
    auto all = overlapPointAll(world, mask);
    return all.empty() ? nullptr : all.front();
}

void Physics2D::step() {
    if (depth_ > 0) return;  // not from inside one of its own callbacks
    ++depth_;
    // Ends first, so a pair that was reported apart is never reported as still touching.
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        if (contacts_[i].ended) continue;
        Collider2D* a = contacts_[i].a.get();
        Collider2D* b = contacts_[i].b.get();
        if (!a || !b) {
            contacts_[i].ended = true;  // gone without passing through onDisable; nobody to tell
            continue;
        }
        if (!pairWanted(*a, *b) || !a->overlaps(*b)) endContact(i);
    }
    // A snapshot of the live areas; callbacks below may add, switch off or destroy any of them.
    struct Entry {
        Handle<Collider2D> handle;
        WorldShape shape;
    };
    std::vector<Entry> live;
    bool anyTrigger = false;
    for (const auto& h : colliders_)
        if (Collider2D* c = h.get(); c && c->live()) anyTrigger = anyTrigger || c->isTrigger();
    if (anyTrigger) {
        const std::size_t count = colliders_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Collider2D* c = colliders_[i].get(); c && c->live()) live.push_back({colliders_[i], c->worldShape()});
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i].handle.get();
            if (!a || !a->live()) break;
            Collider2D* b = live[j].handle.get();
            if (!b || !b->live() || !pairWanted(*a, *b)) continue;
            if (!overlaps(live[i].shape, live[j].shape) || findContact(*a, *b) >= 0) continue;
            contacts_.push_back({live[i].handle, live[j].handle, false});
            notify(contacts_.size() - 1, true);
        }
    }
    --depth_;
    compact();
}

void Physics2D::colliderDisabled(Collider2D& collider) {
    ++depth_;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const Contact& c = contacts_[i];
        if (!c.ended && (c.a.get() == &collider || c.b.get() == &collider)) endContact(i);
    }
    --depth_;
    compact();
}

void Physics2D::endContact(std::size_t index) {
    if (contacts_[index].ended) return;
    contacts_[index].ended = true;
    notify(index, false);
}

void Physics2D::notify(std::size_t index, bool begin) {
    deliver(index, 0, begin);
    deliver(index, 1, begin);
}

void Physics2D::deliver(std::size_t index, int side, bool begin) {
    // Copies: the list may grow (and move) while listeners run.
    const Handle<Collider2D> self = side == 0 ? contacts_[index].a : contacts_[index].b;
    const Handle<Collider2D> other = side == 0 ? contacts_[index].b : contacts_[index].a;
    Collider2D* s = self.get();
    if (!s || !other) return;
    // Each side hears an end only after its begin: a listener on the first side may end the
    // contact before the second side was told it began.
    if (begin) {
        if (contacts_[index].ended) return;
        contacts_[index].told[side] = true;
    } else if (!contacts_[index].told[side]) {
        return;
    }
    const GameObject& object = s->gameObject();
    std::vector<std::pair<Handle<Component>, ContactListener*>> listeners;
    for (int k = 0; k < object.componentCount(); ++k)
        if (auto* l = dynamic_cast<ContactListener*>(&object.component(k)))
            listeners.emplace_back(handleTo(object.component(k)), l);
    for (auto& [handle, listener] : listeners) {
        if (!self || !other) return;
        // A begin that an earlier listener already ended is not news any more.
        if (begin && contacts_[index].ended) return;
        Component* c = handle.get();
        if (!c || !listens(*c)) continue;
        if (begin)
            listener->onContactBegin(*other.get());
        else
            listener->onContactEnd(*other.get());
    }
}

void Physics2D::compact() {
    if (depth_ > 0) return;
    std::erase_if(contacts_, [](const Contact& c) { return c.ended || !c.a || !c.b; });
    std::erase_if(colliders_, [](const Handle<Collider2D>& h) { return !h; });
}

int Physics2D::findContact(const Collider2D& a, const Collider2D& b) const {
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const Contact& c = contacts_[i];
        if (c.ended) continue;
        const Collider2D* x = c.a.get();
        const Collider2D* y = c.b.get();
        if ((x == &a && y == &b) || (x == &b && y == &a)) return static_cast<int>(i);
    }
    return -1;
}

bool Physics2D::touching(const Collider2D& a, const Collider2D& b) const { return findContact(a, b) >= 0; }

std::vector<Collider2D*> Physics2D::contactsOf(const Collider2D& collider) const {
    std::vector<Collider2D*> out;
    for (const Contact& c : contacts_) {
        if (c.ended || !c.a || !c.b) continue;
        if (c.a.get() == &collider) out.push_back(c.b.get());
        if (c.b.get() == &collider) out.push_back(c.a.get());
    }
    return out;
}

int Physics2D::contactCount() const {
    return static_cast<int>(std::count_if(contacts_.begin(), contacts_.end(),
                                          [](const Contact& c) { return !c.ended && c.a && c.b; }));
}

int Physics2D::colliderCount() const {
    return static_cast<int>(
        std::count_if(colliders_.begin(), colliders_.end(), [](const Handle<Collider2D>& h) { return bool(h); }));
}

}  // namespace platform
