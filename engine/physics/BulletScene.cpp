#include "engine/physics/BulletScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/BulletConvert.h"

namespace engine {
namespace {

// The default material of the original engine: no bounce, friction 0.6.
constexpr float kFriction = 0.6f;
// Below these speeds for two seconds a body falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

bool IsIdentity(const WorldShape& local) {
    return local.center.x == 0.0f && local.center.y == 0.0f && local.center.z == 0.0f && local.rotation.x == 0.0f &&
           local.rotation.y == 0.0f && local.rotation.z == 0.0f && local.rotation.w == 1.0f;
}

btVector3 FallbackInertia(float mass) { return btVector3(mass, mass, mass) * 0.1f; }

// Children of a body's compound shape are filtered by layer one by one (the pair filter only sees the
// whole body). Stateless: it reads the bindings the shapes point to.
bool ChildShapesTouch(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ca = static_cast<const ColliderBinding*>(a->getUserPointer());
    auto* cb = static_cast<const ColliderBinding*>(b->getUserPointer());
    if (!ca || !cb) return true;
    return (ca->info.layers & cb->info.touches) != 0 && (cb->info.layers & ca->info.touches) != 0;
}

// A body that moves more than a fifth of its smallest size in a step is swept, so a fast fall onto a
// floor is caught before it sinks in (the original engine keeps a contact offset ahead of bodies).
void SetSweep(btRigidBody& body, const btCollisionShape& shape) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    btVector3 half = (max - min) * 0.5f;
    float smallest = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(smallest * 0.2f);
    body.setCcdSweptSphereRadius(smallest * 0.9f);
}

// Trigger pairs get no narrow phase: the contact tracker settles them by their exact shapes, which
// is cheaper than Bullet's manifolds and exact for boxes and capsules too.
void SkipTriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const ProxyInfo* a = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const ProxyInfo* b = InfoOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if ((a && a->trigger) || (b && b->trigger)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

BulletScene::BulletScene()
    : _config(std::make_unique<btDefaultCollisionConfiguration>()),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_config.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get())) {
    _world->getPairCache()->setOverlapFilterCallback(&_filter);
    _dispatcher->setNearCallback(&SkipTriggerPairs);
    gCompoundChildShapePairCallback = &ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesTouch;
    // Objects that do not move keep their boxes; we refresh the ones we move ourselves.
    _world->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

void BulletScene::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    _world->setGravity(ToBt(gravity));
}

void BulletScene::BuildCollider(ColliderBinding& c) {
    if (c.inWorld) TakeOut(c);
    const WorldShape& dims = c.body ? c.local : c.shape;
    c.btShape = BuildBulletShape(dims);
    c.btShape->setUserPointer(&c);
    c.info.collider = &c;
    c.info.body = c.body;
    c.info.trigger = c.trigger;
    if (c.body && !c.trigger) {
        c.object.reset();  // a child of the body's shape
        return;
    }
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.btShape.get());
    c.object->setUserPointer(&c.info);
    c.object->setFriction(kFriction);
    int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (c.body) {
        // A trigger riding on a body: moved by us each step, always awake.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    c.object->setCollisionFlags(flags);
    c.object->setWorldTransform(ToBt(c.shape.center, c.shape.rotation));
    _world->addCollisionObject(c.object.get());
    c.inWorld = true;
}

void BulletScene::PlaceCollider(ColliderBinding& c) {
    if (!c.object || !c.inWorld) return;
    c.object->setWorldTransform(ToBt(c.shape.center, c.shape.rotation));
    _world->updateSingleAabb(c.object.get());
}

void BulletScene::TakeOut(ColliderBinding& c) {
    if (c.inWorld && c.object) _world->removeCollisionObject(c.object.get());
    c.inWorld = false;
}

void BulletScene::BuildBody(BodyBinding& b, const BodySettings& s) {
    TakeOut(b);
    btCollisionShape* shape = &b.empty;
    b.compound.reset();
    b.info = ProxyInfo{};
    b.info.body = &b;
    for (ColliderBinding* c : b.solids) {
        b.info.layers |= c->info.layers;
        b.info.touches |= c->info.touches;
    }
    if (b.solids.size() == 1 && IsIdentity(b.solids[0]->local)) {
        shape = b.solids[0]->btShape.get();
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 4);
        for (ColliderBinding* c : b.solids)
            b.compound->addChildShape(ToBt(c->local.center, c->local.rotation), c->btShape.get());
        shape = b.compound.get();
    }
    btRigidBody& body = *b.body;
    body.setCollisionShape(shape);
    body.setUserPointer(&b.info);
    body.setFriction(kFriction);
    body.setSleepingThresholds(kSleepLinear, kSleepAngular);
    b.kinematic = s.kinematic;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia = FallbackInertia(s.mass);
        if (!b.solids.empty()) shape->calculateLocalInertia(s.mass, inertia);
        body.setCollisionFlags(flags);
        body.setMassProps(s.mass, inertia);
        if (b.solids.empty())
            body.setCcdMotionThreshold(0.0f);  // nothing solid to sweep
        else
            SetSweep(body, *shape);
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    body.setLinearFactor(ToBt(s.linearFactor));
    body.setAngularFactor(ToBt(s.angularFactor));
    body.setFlags(s.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                               : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    _world->addRigidBody(&body);
    body.setGravity(s.useGravity ? ToBt(_gravity) : btVector3(0, 0, 0));
    b.inWorld = true;
    b.dirty = false;
}

void BulletScene::TakeOut(BodyBinding& b) {
    if (b.inWorld) _world->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void BulletScene::ApplyDrag(btRigidBody& body, float drag, float angularDrag, float step) {
    auto perSecond = [step](float d) {
        if (d <= 0.0f || step <= 0.0f) return 0.0f;
        float keep = 1.0f - d * step;
        return keep <= 0.0f ? 1.0f : 1.0f - std::pow(keep, 1.0f / step);
    };
    body.setDamping(perSecond(drag), perSecond(angularDrag));
}

void BulletScene::AddConstraint(JointBinding& j, bool collideConnected) {
    if (j.constraint) _world->addConstraint(j.constraint.get(), !collideConnected);
}

void BulletScene::RemoveConstraint(JointBinding& j) {
    if (j.constraint) _world->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

void BulletScene::Step(float dt) {
    // No sub-steps and no interpolation: one step of exactly dt.
    _world->stepSimulation(dt, 0, dt);
}

}  // namespace engine
