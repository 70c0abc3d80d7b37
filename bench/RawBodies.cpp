/*
 * Keeps a private Bullet world in line with a source world and counts touching pairs as they begin
 * and end. Mirror looks up each source object by address, moves the copy if its shape pointer is
 * unchanged, builds it anew if not, and drops copies whose object has gone. Step reads only the
 * private world, so Mirror has to run first for the source's latest places to count.
 */
#include "bench/RawBodies.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <iterator>

namespace zsbench {
namespace {

// A shape of the same kind and size; kinds the engine does not make become their bounding box.
btCollisionShape* Clone(const btCollisionShape& s, std::vector<std::unique_ptr<btCollisionShape>>& owned) {
    // Each shape made ends up in owned, children before their compound. The returned pointer stays
    // valid as the vector grows, since only the owning pointers move.
    std::unique_ptr<btCollisionShape> made;
    switch (s.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(s);
            // The constructor takes the outer half extents, and setMargin then shifts the inner
            // box to suit, so the outer size stays the same whatever the margin.
            auto copy = std::make_unique<btBoxShape>(box.getHalfExtentsWithMargin());
            copy->setMargin(box.getMargin());
            made = std::move(copy);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            made = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(s).getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(s);
            // Bullet's constructors take the whole distance between the cap centres: a half height
            // of 0.4 is passed as 0.8.
            const btScalar r = capsule.getRadius(), h = capsule.getHalfHeight() * 2;
            if (capsule.getUpAxis() == 0)
                made = std::make_unique<btCapsuleShapeX>(r, h);
            else if (capsule.getUpAxis() == 2)
                made = std::make_unique<btCapsuleShapeZ>(r, h);
            else
                made = std::make_unique<btCapsuleShape>(r, h);
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& compound = static_cast<const btCompoundShape&>(s);
            auto copy = std::make_unique<btCompoundShape>(compound.getNumChildShapes() > 4);
            for (int i = 0; i < compound.getNumChildShapes(); ++i)
                copy->addChildShape(compound.getChildTransform(i), Clone(*compound.getChildShape(i), owned));
            made = std::move(copy);
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            made = std::make_unique<btEmptyShape>();
            break;
        default: {
            btVector3 min, max;
            s.getAabb(btTransform::getIdentity(), min, max);
            made = std::make_unique<btBoxShape>((max - min) * 0.5f);
            break;
        }
    }
    owned.push_back(std::move(made));
    return owned.back().get();
}

}  // namespace

RawBodies::RawBodies() { world_.setForceUpdateAllAabbs(false); }

// The copies are destroyed before world_, being declared after it, so they must leave the world
// while they still exist.
RawBodies::~RawBodies() {
    for (auto& [from, copy] : copies_) Remove(copy);
}

// The order follows who points at whom: the world at the object, the object at its shapes. An
// empty Copy passes through unharmed.
void RawBodies::Remove(Copy& copy) {
    if (copy.object) world_.removeCollisionObject(copy.object.get());
    copy.object.reset();
    copy.shapes.clear();
}

void RawBodies::Mirror(const btCollisionWorld& source) {
    ++generation_;
    const btCollisionObjectArray& objects = source.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* from = objects[i];
        // A new object gets an empty Copy here; its null object sends it past the move branch to
        // be built.
        Copy& copy = copies_[from];
        copy.seen = generation_;
        if (copy.object && copy.from == from->getCollisionShape()) {
            if (!(copy.object->getWorldTransform() == from->getWorldTransform())) {
                copy.object->setWorldTransform(from->getWorldTransform());
                // The world refreshes boxes only for active objects, so a moved copy has its box
                // updated here, whatever its state.
                world_.updateSingleAabb(copy.object.get());
            }
            continue;
        }
        Remove(copy);
        copy.from = from->getCollisionShape();
        copy.object = std::make_unique<btCollisionObject>();
        copy.object->setCollisionShape(Clone(*from->getCollisionShape(), copy.shapes));
        copy.object->setWorldTransform(from->getWorldTransform());
        // A kinematic body can carry the static flag as well, so both are tested.
        const bool still = from->isStaticObject() && !from->isKinematicObject();
        int flags = from->getCollisionFlags() &
                    (btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        // Moved bodies are placed by hand, as kinematic ones.
        if (!still) flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        copy.object->setCollisionFlags(flags);
        if (!still) copy.object->forceActivationState(DISABLE_DEACTIVATION);
        const int group = still ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::KinematicFilter;
        // Two still copies fail the mask test and never pair. A still and a moved one pass both
        // ways, as do two moved ones.
        const int mask =
            still ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
        world_.addCollisionObject(copy.object.get(), group, mask);
    }
    // Keys are gathered first because erasing inside the loop over copies_ would invalidate its
    // iterator.
    gone_.clear();
    for (auto& [from, copy] : copies_)
        if (copy.seen != generation_) gone_.push_back(from);
    for (const btCollisionObject* from : gone_) {
        Remove(copies_[from]);
        copies_.erase(from);
    }
}

void RawBodies::Step(float dt) {
    world_.stepSimulation(dt, 0, dt);
    pairs_.clear();
    for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            if (manifold->getContactPoint(k).getDistance() > 0) continue;
            // These are the copies' addresses, not the source's. A rebuilt copy may get a new one,
            // and its lasting overlaps then count as exits and enters.
            pairs_.emplace_back(manifold->getBody0(), manifold->getBody1());
            break;
        }
    }
    std::sort(pairs_.begin(), pairs_.end());
    diff_.clear();
    std::set_difference(pairs_.begin(), pairs_.end(), previous_.begin(), previous_.end(), std::back_inserter(diff_));
    enters_ += static_cast<long>(diff_.size());
    diff_.clear();
    std::set_difference(previous_.begin(), previous_.end(), pairs_.begin(), pairs_.end(), std::back_inserter(diff_));
    exits_ += static_cast<long>(diff_.size());
    previous_.swap(pairs_);
}

}  // namespace zsbench
