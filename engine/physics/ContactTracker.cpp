/*
 * Finds the collider pairs that touch in a step and compares them with the last step's pairs to
 * produce events. Collect fills _touches from broadphase pairs for triggers and from manifolds for
 * solids, sorted by key; BuildPairs reduces them to one entry per pair in _next; Gather merges
 * _next with _pairs and swaps the two. The pairs keep raw ColliderBinding pointers from one step
 * to the next, so a binding has to be passed to Forget before it is destroyed.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <utility>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairFilter.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The collider a manifold point belongs to: the object's own, or the body's child at `index`.
ColliderBinding* ColliderOf(const ProxyInfo& info, int index) {
    // An object that stands for a single collider needs no index. For a compound body the index
    // picks the child, so solids must stay in the order of the compound's children; an index
    // outside the list gives null and the caller skips the point.
    if (info.collider) return info.collider;
    const BodyBinding* body = info.body;
    if (!body) return nullptr;
    if (body->compound)
        return index >= 0 && index < static_cast<int>(body->solids.size()) ? body->solids[index] : nullptr;
    return body->solids.size() == 1 ? body->solids[0] : nullptr;
}

// Callers pass the smaller id first, so a pair has the same key in every step, whichever side
// Bullet lists first. Ids 2 and 5 give 0x0000000200000005, and keys sort by the lower id, then the
// higher.
uint64_t KeyOf(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(low) << 32) | high; }

Vector3 VelocityOf(const ColliderBinding& c) {
    const BodyBinding* body = c.body;
    if (!body) return Vector3::zero;
    // A kinematic body's velocity is its move during this step; a dynamic one's is taken before it.
    return body->kinematic ? FromBt(body->body->getLinearVelocity()) : body->velocityBefore;
}

Rigidbody* BodyOf(const ColliderBinding& c) { return c.body ? c.body->rb : nullptr; }

}  // namespace

void ContactTracker::AddTriggerTouch(ColliderBinding* c0, ColliderBinding* c1) {
    // The null test matters: two colliders without a body have equal null bodies, yet they do not
    // share one and may still touch.
    if (c0 == c1 || (c0->body && c0->body == c1->body)) return;
    if ((c0->info.layers & c1->info.touches) == 0) return;
    if (!c0->shape.Overlaps(c1->shape)) return;
    if (c0->id > c1->id) std::swap(c0, c1);
    // The point, normal and impulse stay zero because MakeEvent returns before reading them for a
    // trigger pair.
    _touches.push_back(Touch{KeyOf(c0->id, c1->id), c0, c1, true, Vector3::zero, Vector3::zero, 0.0f, 0.0f,
                             static_cast<uint32_t>(_touches.size())});
}

// A pair with a trigger on either side: its own object against another collider's, or against each
// solid of a body's object.
void ContactTracker::CollectTriggers(btOverlappingPairCache& pairs) {
    btBroadphasePairArray& list = pairs.getOverlappingPairArray();
    for (int i = 0; i < list.size(); ++i) {
        const btBroadphasePair& pair = list[i];
        const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
        const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        // After the swap a has a collider of its own if either side does, which leaves b as either
        // a single collider or a whole body.
        if (!a->collider) std::swap(a, b);
        if (!a->collider) continue;
        if (b->collider) {
            AddTriggerTouch(a->collider, b->collider);
        } else if (b->body) {
            for (ColliderBinding* solid : b->body->solids) AddTriggerTouch(a->collider, solid);
        }
    }
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs) {
    _touches.clear();
    CollectTriggers(pairs);
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const ProxyInfo* info0 = InfoOf(m->getBody0());
        const ProxyInfo* info1 = InfoOf(m->getBody1());
        if (!info0 || !info1) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            ColliderBinding* c0 = ColliderOf(*info0, p.m_index0);
            ColliderBinding* c1 = ColliderOf(*info1, p.m_index1);
            if (!c0 || !c1 || c0 == c1 || (c0->body && c0->body == c1->body)) continue;
            if (c0->trigger || c1->trigger) continue;  // settled by their shapes above
            // Bullet also keeps points for shapes that are close but apart, with a positive
            // distance: 0.008 counts as touching here, 0.02 does not.
            if (p.getDistance() > kContactOffset) continue;
            // Children of a body's shape share its filter entry, so their layers are checked here.
            if ((c0->info.layers & c1->info.touches) == 0) continue;
            Vector3 normal = FromBt(p.m_normalWorldOnB);  // from object 1 towards object 0
            Vector3 point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // The normal has to point towards the lower id, which becomes side a. If object 0 has
            // id 7 and object 1 has id 3, the two swap and the normal flips; the point, midway
            // between the surfaces, suits both sides.
            if (c0->id > c1->id) {
                std::swap(c0, c1);
                normal = -normal;
            }
            _touches.push_back(Touch{KeyOf(c0->id, c1->id), c0, c1, false, point, normal, p.getDistance(),
                                     p.getAppliedImpulse(), static_cast<uint32_t>(_touches.size())});
        }
    }
    // std::sort allocates nothing; the order field breaks ties as a stable sort would.
    std::sort(_touches.begin(), _touches.end(),
              [](const Touch& x, const Touch& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
}

// Needs _touches sorted, so that the touches of one pair lie next to each other. Keys K, K, L give
// two pairs and _firstTouch 0, 2, 3: the first pair owns touches 0 and 1, the second owns touch 2.
void ContactTracker::BuildPairs() {
    _next.clear();
    _firstTouch.clear();
    for (size_t i = 0; i < _touches.size(); ++i) {
        const Touch& t = _touches[i];
        if (!_next.empty() && _next.back().key == t.key) continue;
        _next.push_back(Pair{t.key, t.a, t.b, t.trigger});
        _firstTouch.push_back(i);
    }
    // The extra entry closes the last pair's range, so entry n + 1 exists for each pair n.
    _firstTouch.push_back(_touches.size());
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher, btOverlappingPairCache& pairs,
                            std::vector<ContactEvent>& out) {
    Collect(dispatcher, pairs);
    BuildPairs();
    // The last step's contact lists go back to the spares, so a contact that goes on allocates nothing.
    for (ContactEvent& e : out)
        for (std::vector<ContactPoint>* list : {&e.forA.contacts, &e.forB.contacts})
            if (list->capacity() > 0) {
                // Clearing keeps the capacity, which is the reason for saving the list; MakeEvent
                // also relies on spare lists being empty.
                list->clear();
                _spareContacts.push_back(std::move(*list));
            }
    out.clear();
    // Both lists are sorted by key: one merge finds what ended, began and went on.
    _began.clear();
    _stayed.clear();
    size_t i = 0, j = 0;
    // With last keys 1, 3 and new keys 3, 4, key 1 exits, 3 stays and 4 begins. Exits are written
    // at once, while the others are kept as indices so that all enters can go out before the first
    // stay.
    while (i < _pairs.size() || j < _next.size()) {
        if (j == _next.size() || (i < _pairs.size() && _pairs[i].key < _next[j].key)) {
            out.push_back(MakeEvent(ContactPhase::Exit, _pairs[i++], nullptr, nullptr));
        } else if (i == _pairs.size() || _next[j].key < _pairs[i].key) {
            _began.push_back(j++);
        } else {
            ++i;
            _stayed.push_back(j++);
        }
    }
    for (size_t n : _began)
        out.push_back(
            MakeEvent(ContactPhase::Enter, _next[n], &_touches[_firstTouch[n]], &_touches[_firstTouch[n + 1]]));
    for (size_t n : _stayed)
        out.push_back(
            MakeEvent(ContactPhase::Stay, _next[n], &_touches[_firstTouch[n]], &_touches[_firstTouch[n + 1]]));
    // This step's pairs become the ones the next step compares against, and the old buffer is
    // reused for _next.
    _pairs.swap(_next);
}

// Exits come with null touches and so carry no contacts, velocity or impulse. Trigger events carry
// only the phase and the two handles, with forA and forB left at their defaults.
ContactEvent ContactTracker::MakeEvent(ContactPhase phase, const Pair& pair, const Touch* first, const Touch* last) {
    ContactEvent e;
    e.phase = phase;
    e.trigger = pair.trigger;
    e.a = pair.a->ref;
    e.b = pair.b->ref;
    if (pair.trigger) return e;
    e.forA = Collision(pair.b->collider, BodyOf(*pair.b));
    e.forB = Collision(pair.a->collider, BodyOf(*pair.a));
    if (!first) return e;
    Vector3 va = VelocityOf(*pair.a), vb = VelocityOf(*pair.b);
    // Each side sees the other's velocity minus its own: with a moving at 3 along x and b at rest,
    // forA gets -3 and forB gets 3.
    e.forA.relativeVelocity = vb - va;
    e.forB.relativeVelocity = va - vb;
    for (std::vector<ContactPoint>* list : {&e.forA.contacts, &e.forB.contacts})
        if (!_spareContacts.empty()) {
            *list = std::move(_spareContacts.back());
            _spareContacts.pop_back();
        }
    Vector3 impulse;
    for (const Touch* t = first; t != last; ++t) {
        e.forA.contacts.emplace_back(pair.a->collider, pair.b->collider, t->point, t->normal, t->separation);
        e.forB.contacts.emplace_back(pair.b->collider, pair.a->collider, t->point, -t->normal, t->separation);
        // Normals point towards a, so the sum is the push on a. Two points with normal (0, 1, 0)
        // and impulses 2 and 3 give (0, 5, 0) for a and (0, -5, 0) for b.
        impulse += t->normal * t->impulse;
    }
    e.forA.impulse = impulse;
    e.forB.impulse = -impulse;
    return e;
}

// Erasing keeps the remaining pairs in key order, which the merge in Gather depends on. A
// forgotten pair that is found touching again starts over with an enter.
void ContactTracker::Forget(const ColliderBinding& c) {
    std::erase_if(_pairs, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

}  // namespace engine
