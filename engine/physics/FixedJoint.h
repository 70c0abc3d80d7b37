#pragma once
// Holds this body at its pose relative to the connected body (or the world).
#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
public:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& own, btRigidBody& other,
                                                        const btTransform& frameOwn,
                                                        const btTransform& frameOther) override;
};

}  // namespace engine
