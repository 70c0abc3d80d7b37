#pragma once
// Turns the overlaps Bullet found in a step into enter, stay and exit events. Pairs are keyed on the
// two colliders. A solid pair is in contact when any point of its manifolds is within the contact
// offset. Triggers get no manifolds: each pair the broadphase kept is settled by an exact overlap of
// the two colliders' shapes as the step saw them. A collider that is disabled or removed is
// forgotten without exits.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btOverlappingPairCache;

namespace engine {

struct ColliderBinding;

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    bool trigger = false;
    Ref<Collider> a, b;
    // What each side receives, for solid contacts.
    Collision forA, forB;
};

class ContactTracker {
public:
    // Solid colliders closer than this count as touching.
    static constexpr float kContactOffset = 0.01f;

    // This step's events, exits first (so a watcher that keeps one flag ends up right when one
    // collider leaves as another arrives), then enters, then stays; each group in pair order.
    void Gather(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs, std::vector<ContactEvent>& out);
    void Forget(const ColliderBinding& collider);
    void Clear() { _pairs.clear(); }

private:
    struct Touch {
        uint64_t key;
        ColliderBinding* a;  // the lower collider id
        ColliderBinding* b;
        bool trigger;
        Vector3 point, normal;  // normal towards a
        float separation, impulse;
        uint32_t order;  // collection order, so equal keys keep it without a stable sort's buffer
    };
    struct Pair {
        uint64_t key;
        ColliderBinding* a;
        ColliderBinding* b;
        bool trigger;
    };
    void Collect(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs);
    void CollectTriggers(btOverlappingPairCache& pairs);
    void AddTriggerTouch(ColliderBinding* c0, ColliderBinding* c1);
    void BuildPairs();
    ContactEvent MakeEvent(ContactPhase phase, const Pair& pair, const Touch* first, const Touch* last);

    std::vector<Pair> _pairs;  // in contact after the last step, by key
    std::vector<Pair> _next;
    std::vector<Touch> _touches;
    std::vector<size_t> _firstTouch;  // per entry of _next, its first touch
    std::vector<size_t> _began, _stayed;
    std::vector<std::vector<ContactPoint>> _spareContacts;  // solid contacts' lists, kept between steps
};

}  // namespace engine
