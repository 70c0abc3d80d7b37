/*
 * Builds a Bullet fixed constraint that works to keep the two given frames lined up, so the frames
 * passed in decide the pose it holds.
 */
#include "engine/physics/FixedJoint.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                                const btTransform& frameOwn,
                                                                const btTransform& frameOther) {
    return std::make_unique<btFixedConstraint>(own, other, frameOwn, frameOther);
}

}  // namespace engine
