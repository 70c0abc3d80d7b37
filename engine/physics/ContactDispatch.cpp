/*
 * Delivers each contact event to side a and then to side b. A side is its collider's own object
 * followed by its body's object, and the listeners of both come from caches kept in the collider's
 * binding. Because a callback may destroy, disable or change what is being iterated, the code
 * holds handles across calls, looks the binding up again and gives up on an event once either
 * collider has left the world.
 */
#include "engine/physics/ContactDispatch.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The names are indexed by the phase's value, so both tables must keep the order of ContactPhase:
// Enter 0, Stay 1, Exit 2.
const char* HookName(const ContactEvent& e) {
    static const char* const kTrigger[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const char* const kCollision[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    return (e.trigger ? kTrigger : kCollision)[static_cast<int>(e.phase)];
}

void Call(Behaviour& b, const ContactEvent& e, Collider& other, const Collision& collision) {
    switch (e.phase) {
        case ContactPhase::Enter:
            if (e.trigger)
                b.OnTriggerEnter(other);
            else
                b.OnCollisionEnter(collision);
            break;
        case ContactPhase::Stay:
            if (e.trigger)
                b.OnTriggerStay(other);
            else
                b.OnCollisionStay(collision);
            break;
        case ContactPhase::Exit:
            if (e.trigger)
                b.OnTriggerExit(other);
            else
                b.OnCollisionExit(collision);
            break;
    }
}

}  // namespace

void ContactDispatch::Send(const PhysicsWorld& world, const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        // The events were gathered before any callback ran, so a callback for an earlier one may
        // already have removed either collider.
        if (!a || !b || !world.Contains(*a) || !world.Contains(*b)) continue;
        if (!SendSide(world, e, *a, *b, e.forA)) continue;
        SendSide(world, e, *b, *a, e.forB);
    }
}

// False once either collider has left: the rest of the event is dropped.
bool ContactDispatch::SendSide(const PhysicsWorld& world, const ContactEvent& e, Collider& self, Collider& other,
                               const Collision& collision) {
    ColliderBinding* binding = world.BindingOf(self);
    GameObject* own = self.gameObject();
    Rigidbody* body = binding->body ? binding->body->rb : nullptr;
    // Stays null when the body sits on the collider's own object, which would otherwise hear the
    // event twice. It is a handle because the calls to the own object may destroy the body's
    // object.
    Ref<GameObject> bodyObject(body && body->gameObject() != own ? body->gameObject() : nullptr);
    if (!SendTo(world, binding->ownListeners, *own, e, self, other, collision)) return false;
    GameObject* target = bodyObject.Get();
    if (!target) return true;
    binding = world.BindingOf(self);  // the calls above may have changed its body
    return binding && SendTo(world, binding->bodyListeners, *target, e, self, other, collision);
}

void ContactDispatch::Refresh(ListenerCache& cache, const GameObject& target) const {
    const auto& components = target.components();
    // The count notices an added component and the epoch a destroyed one. Both are needed:
    // destroying one of three components and adding another leaves the count at 3, and only the
    // epoch shows that the list is out of date.
    if (cache.objectId == target.GetInstanceID() && cache.components == components.size() && cache.epoch == _epoch)
        return;
    cache.list.clear();
    for (auto& c : components)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) cache.list.emplace_back(b);
    cache.objectId = target.GetInstanceID();
    cache.components = components.size();
    cache.epoch = _epoch;
}

bool ContactDispatch::SendTo(const PhysicsWorld& world, ListenerCache& cache, GameObject& target, const ContactEvent& e,
                             Collider& self, Collider& other, const Collision& collision) {
    Refresh(cache, target);
    // The cache belongs to the collider, which a callback may remove: call from a copy.
    std::vector<Ref<Behaviour>> listeners;
    // Takes over the member's buffer to reuse its capacity. The member is empty while callbacks
    // run, so a nested call would fill a list of its own instead of changing the one being walked
    // here.
    listeners.swap(_listeners);
    listeners.assign(cache.list.begin(), cache.list.end());
    Ref<Collider> selfRef(&self), otherRef(&other);
    Ref<GameObject> targetRef(&target);
    // The handles must be tested first: self and other are plain references and may be used only
    // while their objects exist.
    auto alive = [&] { return selfRef && otherRef && world.Contains(self) && world.Contains(other); };
    bool ok = true;
    for (auto& ref : listeners) {
        if (!(ok = alive())) break;
        Behaviour* b = ref.Get();
        // An inactive or destroyed target only skips its listeners; it does not end the event,
        // which depends on the two colliders alone.
        if (!b || !b->awoken() || !targetRef || !target.activeInHierarchy()) continue;
        try {
            Call(*b, e, other, collision);
        } catch (const std::exception& ex) {
            Log::Error(StrCat(HookName(e), " of '", b->name(), "' threw: ", ex.what()));
        } catch (...) {
            Log::Error(StrCat(HookName(e), " of '", b->name(), "' threw an unknown exception."));
        }
    }
    // The last callback may have removed a collider after the loop's own check, and the callers
    // use this result to decide whether to go on.
    ok = ok && alive();
    listeners.swap(_listeners);
    return ok;
}

}  // namespace engine
