#pragma once
// Sends a step's contact events to the behaviours of both sides: each collider's object and, when
// the collider sits on a child of its body, the body's object too. Every awoken behaviour of an
// active object hears them, enabled or not (so a disabled script can enable itself on contact).
// Handles are checked before each call: a side destroyed or disabled by an earlier callback hears
// nothing more.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ContactTracker.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class PhysicsWorld;
struct ListenerCache;

class ContactDispatch {
public:
    void Send(const PhysicsWorld& world, const std::vector<ContactEvent>& events);
    // A component was destroyed somewhere: every listener list is read again.
    void ComponentsChanged() { ++_epoch; }

private:
    bool SendSide(const PhysicsWorld& world, const ContactEvent& e, Collider& self, Collider& other,
                  const Collision& collision);
    bool SendTo(const PhysicsWorld& world, ListenerCache& cache, GameObject& target, const ContactEvent& e,
                Collider& self, Collider& other, const Collision& collision);
    void Refresh(ListenerCache& cache, const GameObject& target) const;

    std::vector<Ref<Behaviour>> _listeners;  // the list being called, copied out of its cache
    uint64_t _epoch = 0;
};

}  // namespace engine
