/*
 * Keeps the game's colliders, bodies and joints matched with their Bullet counterparts. Components
 * register for a binding, and later changes mostly mark it dirty for the next sync to rebuild.
 * Simulate syncs, steps the scene, writes poses back to the transforms, gathers contacts and then
 * sends the events. Queries use the same sync through SyncTransforms, but leave pending forces and
 * moves for the next step. Bindings refer to each other by raw pointer, so each removal must
 * unlink a binding before its owning list destroys it.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"

// Sections: lifetime and settings; registration; sync (attachments, colliders, bodies, joints);
// the step and the write-back.

namespace engine {
namespace {

// Exact comparison needs no tolerance here, because the synced pose is stored as the transform
// itself returned it. However small, a difference counts as a move.
bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& p2, const Quaternion& q2) {
    return p.x == p2.x && p.y == p2.y && p.z == p2.z && q.x == q2.x && q.y == q2.y && q.z == q2.z && q.w == q2.w;
}

// Pose and scale of `from` in the unscaled frame of its ancestor `top` (top's scale included, its
// pose left out). False when `top` is not an ancestor.
bool ChainTo(const Transform& from, const Transform& top, Vector3& pos, Quaternion& rot, Vector3& scale) {
    pos = Vector3::zero;
    rot = Quaternion::identity;
    scale = Vector3::one;
    const Transform* t = &from;
    for (; t && t != &top; t = t->parent()) {
        // Climbs from child to parent, applying each scale, rotation and offset in turn. A child
        // at (1, 0, 0) under a parent with scale 2, position (0, 3, 0) and no rotation comes to
        // (2, 3, 0). When `from` is `top` the loop does not run and only top's scale remains.
        pos = t->localRotation() * Vector3::Scale(t->localScale(), pos) + t->localPosition();
        rot = t->localRotation() * rot;
        scale = Vector3::Scale(t->localScale(), scale);
    }
    if (!t) return false;
    Vector3 topScale = top.lossyScale();
    pos = Vector3::Scale(topScale, pos);
    scale = Vector3::Scale(topScale, scale);
    return true;
}

uint32_t ParentId(const Collider& c) {
    Transform* parent = c.transform()->parent();
    // A root gives 0, which differs from the ~0u that bindings use to force a new search for their
    // body.
    return parent ? parent->GetInstanceID() : 0u;
}

bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) { return (set & flag) != RigidbodyConstraints::None; }

BodySettings SettingsOf(const Rigidbody& rb) {
    BodySettings s;
    s.mass = rb.mass();
    s.kinematic = rb.isKinematic();
    s.useGravity = rb.useGravity();
    RigidbodyConstraints c = rb.constraints();
    using RC = RigidbodyConstraints;
    // A factor of 0 shuts an axis off: FreezePositionY alone gives (1, 0, 1).
    s.linearFactor = Vector3(Has(c, RC::FreezePositionX) ? 0.0f : 1.0f, Has(c, RC::FreezePositionY) ? 0.0f : 1.0f,
                             Has(c, RC::FreezePositionZ) ? 0.0f : 1.0f);
    s.angularFactor = Vector3(Has(c, RC::FreezeRotationX) ? 0.0f : 1.0f, Has(c, RC::FreezeRotationY) ? 0.0f : 1.0f,
                              Has(c, RC::FreezeRotationZ) ? 0.0f : 1.0f);
    return s;
}

// Removes in constant time by moving the last item into the gap, so list order is not kept.
// Removing index 1 of 4 puts the former index 3 at 1 and updates its index. The item is destroyed
// here, so no pointer to it may be used afterwards.
template <typename T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& item) {
    size_t i = item.index;
    std::swap(list[i], list.back());
    list[i]->index = i;
    list.pop_back();
}

}  // namespace

// ---------------------------------------------------------------- lifetime and settings

PhysicsWorld::PhysicsWorld(Engine& engine)
    : _engine(engine), _scene(std::make_unique<BulletScene>()), _query(std::make_unique<PhysicsQuery>(*this)) {
    _scene->SetGravity(_gravity);
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world forget it; Bullet objects leave the world before it goes.
    for (auto& j : _joints) {
        // Constraints refer to their bodies, so they leave the scene first; the lists are cleared
        // in the same order.
        _scene->RemoveConstraint(*j);
        j->joint->_world = nullptr;
        j->joint->_binding = nullptr;
    }
    for (auto& b : _bodies) {
        _scene->TakeOut(*b);
        b->rb->_world = nullptr;
        b->rb->_binding = nullptr;
    }
    for (auto& c : _colliders) {
        _scene->TakeOut(*c);
        c->collider->_world = nullptr;
        c->collider->_binding = nullptr;
    }
    _joints.clear();
    _bodies.clear();
    _colliders.clear();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* engine = Engine::Current();
    return engine ? &engine->GetSubsystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    _gravity = value;
    _scene->SetGravity(value);
    // Bullet only tells awake bodies; sleeping ones must fall the same way when they wake.
    for (auto& b : _bodies)
        if (b->rb->useGravity() && !b->kinematic) b->body->setGravity(ToBt(value));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    _layers.IgnoreLayerCollision(a, b, ignore);
    // Pairs are filtered when Bullet first meets them: everything is filed again.
    for (auto& c : _colliders) c->dirty = true;
}

bool PhysicsWorld::Contains(const Collider& collider) const { return collider._binding && collider._world == this; }

ColliderBinding* PhysicsWorld::BindingOf(const Collider& collider) const {
    return collider._world == this ? collider._binding : nullptr;
}

void PhysicsWorld::OnObjectDestroyed(Object&) { _dispatch.ComponentsChanged(); }

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider& collider) {
    // Adding twice does nothing. A new binding starts dirty and with parentId ~0u, so the next
    // sync finds its body and builds its shape.
    if (collider._binding) return;
    auto c = std::make_unique<ColliderBinding>();
    c->collider = &collider;
    c->ref = &collider;
    c->id = collider.GetInstanceID();
    c->index = _colliders.size();
    c->layer = collider.gameObject()->layer();
    // Room for the listeners now, so a collider's first contact in play allocates nothing.
    const size_t room = std::max<size_t>(4, collider.gameObject()->components().size());
    c->ownListeners.list.reserve(room);
    c->bodyListeners.list.reserve(room);
    collider._binding = c.get();
    collider._world = this;
    _colliders.push_back(std::move(c));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderBinding* c = collider._binding;
    if (!c) return;
    _contacts.Forget(*c);
    // The body's lists hold raw pointers to this binding, so it must be off them before SwapRemove
    // destroys it.
    Unlist(*c);
    _scene->TakeOut(*c);
    collider._binding = nullptr;
    collider._world = nullptr;
    SwapRemove(_colliders, *c);
}

void PhysicsWorld::OnColliderFlagsChanged(Collider& collider) {
    ColliderBinding* c = collider._binding;
    if (!c) return;
    _contacts.Forget(*c);
    // Kept because Unlist clears c->body. Attaching again files the collider under solids or
    // triggers by its present flag.
    BodyBinding* body = c->body;
    Unlist(*c);
    if (body) Attach(*c, body);
    c->dirty = true;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb._binding) return;
    auto b = std::make_unique<BodyBinding>();
    b->rb = &rb;
    b->ref = &rb;
    b->index = _bodies.size();
    Transform* t = rb.transform();
    b->syncedPosition = t->position();
    b->syncedRotation = t->rotation();
    btTransform pose = ToBt(b->syncedPosition, b->syncedRotation);
    // Starts with the empty shape, which lives in the heap-allocated binding and so stays put when
    // _bodies grows. The binding is dirty from the start, so the next sync builds the real shape
    // and settings.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &b->empty);
    info.m_startWorldTransform = pose;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setInterpolationWorldTransform(pose);
    // RemoveBody saves the last velocities in these fields, so a body that is removed and added
    // again keeps its motion.
    if (!rb.isKinematic()) {
        b->body->setLinearVelocity(ToBt(rb._velocity));
        b->body->setAngularVelocity(ToBt(rb._angularVelocity));
    }
    rb._binding = b.get();
    rb._world = this;
    _bodies.push_back(std::move(b));
    // Colliders below it may belong to it now.
    for (Collider* collider : rb.GetComponentsInChildren<Collider>())
        if (collider->_binding) collider->_binding->parentId = ~0u;
    // A joint without a constraint may have been waiting for this body, as its own or as the
    // connected one.
    for (auto& j : _joints)
        if (!j->constraint) j->dirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyBinding* b = rb._binding;
    if (!b) return;
    if (!b->kinematic) {
        rb._velocity = FromBt(b->body->getLinearVelocity());
        rb._angularVelocity = FromBt(b->body->getAngularVelocity());
    }
    // A constraint on either side of this body must go before the body does. Marked dirty, the
    // joint is tried again at the next sync.
    for (auto& j : _joints) {
        if (j->a != b && j->b != b) continue;
        _scene->RemoveConstraint(*j);
        j->a = j->b = nullptr;
        j->dirty = true;
    }
    _scene->TakeOut(*b);
    // Solids and triggers are handled alike here. The body's own lists need no erasing, since they
    // are destroyed with the binding.
    std::vector<ColliderBinding*> riders = b->solids;
    riders.insert(riders.end(), b->triggers.begin(), b->triggers.end());
    for (ColliderBinding* c : riders) {
        // Static until the next sync finds them another body.
        _scene->TakeOut(*c);
        c->body = nullptr;
        c->info.body = nullptr;
        c->parentId = ~0u;
        c->dirty = true;
    }
    rb._binding = nullptr;
    rb._world = nullptr;
    SwapRemove(_bodies, *b);
}

void PhysicsWorld::OnBodyChanged(Rigidbody& rb) {
    if (BodyBinding* b = rb._binding) {
        _scene->TakeOut(*b);
        b->dirty = true;
    }
}

void PhysicsWorld::OnDragChanged(Rigidbody& rb) {
    // No step has length -1, so ApplyPending is sure to work the damping out again.
    if (BodyBinding* b = rb._binding) b->dampingStep = -1.0f;
}

// Bodies are looked up at the next sync, not here, so a joint may be added before the bodies it
// needs.
void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint._binding) return;
    auto j = std::make_unique<JointBinding>();
    j->joint = &joint;
    j->index = _joints.size();
    joint._binding = j.get();
    joint._world = this;
    _joints.push_back(std::move(j));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointBinding* j = joint._binding;
    if (!j) return;
    _scene->RemoveConstraint(*j);
    joint._binding = nullptr;
    joint._world = nullptr;
    SwapRemove(_joints, *j);
}

// ---------------------------------------------------------------- sync: attachments

BodyBinding* PhysicsWorld::FindBody(const Collider& collider) const {
    // The search starts at the collider's own object and climbs, so the nearest body wins. A
    // Rigidbody without a binding is passed over in favour of one further up.
    for (Transform* t = collider.transform(); t; t = t->parent())
        for (auto& component : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->_binding) return rb->_binding;
    return nullptr;
}

void PhysicsWorld::Unlist(ColliderBinding& c) {
    BodyBinding* body = c.body;
    if (!body) return;
    // Erased from both lists because the trigger flag may have changed since the collider was
    // filed.
    std::erase(body->solids, &c);
    std::erase(body->triggers, &c);
    // The body's Bullet shape may still contain this collider's shape, so the body stays out of
    // the scene until it is rebuilt.
    _scene->TakeOut(*body);
    body->dirty = true;
    c.body = nullptr;
    c.info.body = nullptr;
}

// A null body leaves the collider standing alone as a static one.
void PhysicsWorld::Attach(ColliderBinding& c, BodyBinding* body) {
    Unlist(c);
    _scene->TakeOut(c);
    c.body = body;
    c.local = WorldShape{};
    c.dirty = true;
    if (!body) return;
    (c.collider->isTrigger() ? body->triggers : body->solids).push_back(&c);
    _scene->TakeOut(*body);
    body->dirty = true;
}

// A collider looks for its body again when it is new, when a body came or went around it, or when
// its transform got another parent.
void PhysicsWorld::ResolveAttachments() {
    for (auto& c : _colliders) {
        uint32_t parent = ParentId(*c->collider);
        // Only the direct parent is compared. A change higher up that takes the collider away from
        // its body is noticed by ChainTo in SyncCollider.
        if (parent == c->parentId) continue;
        c->parentId = parent;
        BodyBinding* body = FindBody(*c->collider);
        if (body != c->body) Attach(*c, body);
    }
}

// ---------------------------------------------------------------- sync: colliders

void PhysicsWorld::RefreshInfo(ColliderBinding& c) {
    c.trigger = c.collider->isTrigger();
    // Layer 6 gives 64. A layer out of range gets 0 in both masks, so PairFilter refuses its
    // pairs.
    c.info.layers = PhysicsLayers::InRange(c.layer) ? 1u << c.layer : 0u;
    c.info.touches = _layers.touchMask(c.layer);
}

void PhysicsWorld::Rebuild(ColliderBinding& c) {
    if (c.body) {
        // Its old Bullet shape may be part of the body's: the body leaves until it is rebuilt.
        _scene->TakeOut(*c.body);
        c.body->dirty = true;
    }
    RefreshInfo(c);
    _scene->BuildCollider(c);
    c.dirty = false;
}

void PhysicsWorld::SyncCollider(ColliderBinding& c) {
    Collider& collider = *c.collider;
    int layer = collider.gameObject()->layer();
    if (layer != c.layer) {
        c.layer = layer;
        // A rebuild is needed even though the shape is the same, because the pair filter reads the
        // layer bits that Rebuild refreshes.
        c.dirty = true;
    }
    // Nothing on the chain or the shape changed: Bullet already has it where it is.
    const uint64_t stamp = collider.transform()->changeStamp();
    if (!c.dirty && c.seen && stamp == c.seenStamp && collider._shapeVersion == c.seenShape) return;
    c.seenStamp = stamp;
    c.seenShape = collider._shapeVersion;
    c.seen = true;
    if (c.body) {
        Vector3 pos, scale;
        Quaternion rot;
        if (!ChainTo(*collider.transform(), *c.body->rb->transform(), pos, rot, scale)) {
            Attach(c, FindBody(collider));  // moved out from under its body
            // Attach left the collider dirty, so this pass gets beyond the early return. It does
            // not recurse further: FindBody gives either an ancestor, for which ChainTo succeeds,
            // or null, which takes the other branch.
            SyncCollider(c);
            return;
        }
        // The shape is compared relative to the body, so a body that moves as a whole causes no
        // rebuild; PlaceBodyColliders carries its colliders along.
        WorldShape local = collider.ShapeAt(pos, rot, scale);
        if (!local.Same(c.local)) {
            c.local = local;
            c.dirty = true;
        }
    } else {
        WorldShape shape = collider.worldShape();
        // New dimensions need a new Bullet shape, while a mere move only places the existing
        // object. Both comparisons have to come before c.shape is overwritten.
        if (!shape.SameDimensions(c.shape)) c.dirty = true;
        bool moved = !shape.Same(c.shape);
        c.shape = shape;
        if (moved && !c.dirty) _scene->PlaceCollider(c);
    }
    if (c.dirty) Rebuild(c);
}

// ---------------------------------------------------------------- sync: bodies

void PhysicsWorld::BuildBody(BodyBinding& b) {
    _scene->BuildBody(b, SettingsOf(*b.rb));
    b.dampingStep = -1.0f;
}

void PhysicsWorld::Teleport(BodyBinding& b, const Vector3& position, const Quaternion& rotation) {
    btTransform pose = ToBt(position, rotation);
    b.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses. Setting
    // both makes this a jump without speed, whereas the MovePosition path in SyncBody sets only
    // the world pose and so gives the body a velocity.
    b.body->setInterpolationWorldTransform(pose);
    if (!b.kinematic) b.body->activate(true);
    // A body outside the world has no broad-phase box to update.
    if (b.inWorld) _scene->world().updateSingleAabb(b.body.get());
}

void PhysicsWorld::SyncBody(BodyBinding& b, float dt, bool forStep) {
    // b.kinematic holds the flag as last built, so the build must come before the branch on it.
    if (b.dirty) BuildBody(b);
    Rigidbody& rb = *b.rb;
    Transform* t = rb.transform();
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    bool moved = !SamePose(pos, rot, b.syncedPosition, b.syncedRotation);
    b.syncedPosition = pos;
    b.syncedRotation = rot;
    if (b.kinematic) {
        // Placing the transform teleports; MovePosition/MoveRotation sweep through the step.
        if (moved || b.fresh) Teleport(b, pos, rot);
        Rigidbody::Pending& p = rb._pending;
        if (forStep && (p.hasMovePosition || p.hasMoveRotation)) {
            b.moveApplied = true;
            // The half that was not asked for stays at the transform's pose: MovePosition alone
            // keeps the rotation.
            b.movedPosition = p.hasMovePosition ? p.movePosition : pos;
            b.movedRotation = p.hasMoveRotation ? p.moveRotation : rot;
            b.body->setWorldTransform(ToBt(b.movedPosition, b.movedRotation));
        }
        if ((moved || b.moveApplied) && b.body->getActivationState() == ISLAND_SLEEPING)
            b.body->forceActivationState(DISABLE_DEACTIVATION);  // a moved body is awake
        if (forStep) p = Rigidbody::Pending{};                   // forces do not move a kinematic body
    } else {
        if (moved) Teleport(b, pos, rot);
        if (forStep) ApplyPending(b, dt);
    }
    // Syncs made for queries leave the flag set, so a kinematic body is still being placed, not
    // moved, until its first step.
    if (forStep) b.fresh = false;
    // Comes last, when the body's pose for this sync is settled.
    PlaceBodyColliders(b);
}

void PhysicsWorld::ApplyPending(BodyBinding& b, float dt) {
    Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    Rigidbody::Pending& p = rb._pending;
    if (p.hasMovePosition || p.hasMoveRotation) {
        const btTransform& now = body.getWorldTransform();
        // A dynamic body jumps to the target at once; a missing half is taken from its current
        // Bullet pose.
        Teleport(b, p.hasMovePosition ? p.movePosition : FromBt(now.getOrigin()),
                 p.hasMoveRotation ? p.moveRotation : FromBt(now.getRotation()));
    }
    // The damping depends on the step length, so it is worked out again only when dt differs or
    // the stored step was reset to -1.
    if (b.dampingStep != dt) {
        BulletScene::ApplyDrag(body, rb.drag(), rb.angularDrag(), dt);
        b.dampingStep = dt;
    }
    if (p.any()) {
        // Bullet integrates forces and torques over the step, while impulses change the velocity
        // at once, scaled by inverse mass or inertia. The velocity changes below ignore mass, so
        // they are multiplied by the axis factors by hand. With dt 0.02, an angular acceleration
        // of 10 and a velocity change of 1 add 0.2 + 1 = 1.2.
        body.applyCentralForce(ToBt(p.force));
        body.applyCentralImpulse(ToBt(p.impulse));
        body.applyTorque(ToBt(p.torque));
        body.applyTorqueImpulse(ToBt(p.torqueImpulse));
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(p.velocityChange) * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() +
                                ToBt(p.angularAcceleration * dt + p.angularVelocityChange) * body.getAngularFactor());
        body.activate(true);
    }
    // Cleared so that the next step does not apply the same input again.
    p = Rigidbody::Pending{};
    if (rb.constraints() != RigidbodyConstraints::None) {
        // A frozen axis keeps no speed, whatever was set on it.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }
    // Impulses and velocity changes are already included; gravity and forces are not, since Bullet
    // adds them during the step.
    b.velocityBefore = FromBt(body.getLinearVelocity());
}

void PhysicsWorld::PlaceBodyColliders(BodyBinding& b) {
    const btTransform& pose = b.body->getWorldTransform();
    Vector3 position = FromBt(pose.getOrigin());
    Quaternion rotation = FromBt(pose.getRotation());
    // Bullet moves solids as part of the body, so only the shape used by queries needs updating.
    // Triggers have an object of their own that must be placed as well.
    for (ColliderBinding* c : b.solids) c->shape = c->local.Moved(position, rotation);
    for (ColliderBinding* c : b.triggers) {
        c->shape = c->local.Moved(position, rotation);
        _scene->PlaceCollider(*c);
    }
}

// ---------------------------------------------------------------- sync: joints

void PhysicsWorld::BuildJoint(JointBinding& j) {
    _scene->RemoveConstraint(j);
    j.a = j.b = nullptr;
    // Cleared before the early returns, so a joint that cannot be built reports it once and not at
    // each sync. AddBody marks it dirty again when a new body might help.
    j.dirty = false;
    Joint& joint = *j.joint;
    BodyBinding* own = nullptr;
    // With several registered bodies on the object, the last one is used.
    for (Rigidbody* rb : joint.gameObject()->GetComponents<Rigidbody>())
        if (rb->_binding) own = rb->_binding;
    if (!own) {
        Log::Warning(
            StrCat("Joint on '", joint.name(), "' has no enabled Rigidbody on its object; add one to make it work."));
        return;
    }
    Rigidbody* connected = joint.connectedBody();
    BodyBinding* other = connected ? connected->_binding : nullptr;
    if (connected && !other) return;  // waits for the connected body to be enabled
    if (other == own) {
        Log::Error(StrCat("Joint on '", joint.name(), "' is connected to its own body; connect another body or none."));
        return;
    }
    Vector3 axis = joint.axis().normalized();
    if (axis == Vector3::zero) {
        Log::Warning(StrCat("Joint on '", joint.name(), "' has a zero axis; using (1, 0, 0)."));
        axis = Vector3::right;
    }
    // The frames passed to Bullet are unscaled, so the scale goes into the anchor: (0, 1, 0) at
    // scale 2 becomes (0, 2, 0).
    Vector3 anchor = Vector3::Scale(joint.transform()->lossyScale(), joint.anchor());
    btTransform frameOwn = ToBt(anchor, Quaternion::FromToRotation(Vector3::forward, axis));
    btTransform otherPose = other ? other->body->getWorldTransform() : btTransform::getIdentity();
    // The same frame seen from the other side: out of the own body into the world, then into the
    // other body. Without rotations, an own body at (0, 5, 0), a zero anchor and another body at
    // (0, 2, 0) give (0, 3, 0). With no connected body the frame is in world space.
    btTransform frameOther = otherPose.inverse() * own->body->getWorldTransform() * frameOwn;
    btRigidBody& otherBody = other ? *other->body : btTypedConstraint::getFixedBody();
    j.constraint = joint.CreateConstraint(*own->body, otherBody, frameOwn, frameOther);
    // RemoveBody finds the constraints it must take down through these two pointers.
    j.a = own;
    j.b = other;
    _scene->AddConstraint(j, joint.enableCollision());
}

void PhysicsWorld::SyncJoints(float dt) {
    for (auto& j : _joints) {
        if (j->dirty) BuildJoint(*j);
        // Applied at each sync, so these settings take effect without rebuilding the constraint. A
        // joint that could not be built has none and is skipped.
        if (j->constraint) j->joint->ApplySettings(*j->constraint, dt);
    }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Sync(float dt, bool forStep) {
    // The order matters. Attachments decide how a collider is synced, a rebuilt collider marks its
    // body dirty for the body loop that follows, and new joints read the poses the bodies have by
    // then.
    ResolveAttachments();
    for (size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
    for (auto& b : _bodies) SyncBody(*b, dt, forStep);
    SyncJoints(dt);
}

void PhysicsWorld::SyncTransforms() {
    // During a step the colliders stay as the step's own sync left them.
    if (_stepping) return;
    Sync(_engine.time().fixedDeltaTime, false);
    // The step moves bodies after their boxes were worked out, so the first query afterwards
    // refreshes them and later ones skip the cost.
    if (_aabbsStale) {
        _scene->world().updateAabbs();
        _aabbsStale = false;
    }
}

void PhysicsWorld::Run(FrameStage stage) {
    if (stage == FrameStage::FixedStep) Simulate(_engine.time().fixedDeltaTime);
}

void PhysicsWorld::Simulate(float dt) {
    // The negated comparison refuses a NaN step along with zero and negative ones.
    if (_stepping || !(dt > 0.0f)) return;
    _stepping = true;
    Sync(dt, true);
    _scene->Step(dt);
    _aabbsStale = true;
    WriteBack();
    _contacts.Gather(_scene->dispatcher(), *_scene->world().getPairCache(), _events);
    // Cleared before the events go out, so a query made by a listener syncs again and sees the
    // poses just written back.
    _stepping = false;
    _dispatch.Send(*this, _events);
}

void PhysicsWorld::WriteBack() {
    for (auto& b : _bodies) {
        if (!b->inWorld) continue;
        Transform* t = b->rb->transform();
        if (b->kinematic) {
            // Without a MovePosition or MoveRotation the transform already holds a kinematic
            // body's pose, so there is nothing to write.
            if (!b->moveApplied) continue;
            b->moveApplied = false;
            t->SetPositionAndRotation(b->movedPosition, b->movedRotation);
        } else {
            // A sleeping body has not moved, so its transform is left untouched.
            if (!b->body->isActive()) continue;
            const btTransform& pose = b->body->getWorldTransform();
            t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        }
        // Read back what the transform made of it, so only the game's own moves count as teleports.
        b->syncedPosition = t->position();
        b->syncedRotation = t->rotation();
    }
}

}  // namespace engine
