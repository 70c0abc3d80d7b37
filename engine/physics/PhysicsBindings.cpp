#include "engine/physics/PhysicsBindings.h"

#include <algorithm>

namespace engine {
namespace {

// Bullet cannot make shapes of no size; anything thinner than this is this thin.
constexpr float kMinSize = 1e-4f;
// Bullet's default rounding of box edges, shrunk for small boxes so they keep their size.
constexpr float kBoxMargin = 0.04f;

}  // namespace

std::unique_ptr<btCollisionShape> BuildBulletShape(const WorldShape& s) {
    switch (s.kind) {
        case ShapeKind::Box: {
            btVector3 half(std::max(s.halfExtents.x, kMinSize), std::max(s.halfExtents.y, kMinSize),
                           std::max(s.halfExtents.z, kMinSize));
            auto box = std::make_unique<btBoxShape>(half);
            float smallest = std::min({half.x(), half.y(), half.z()});
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            return box;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
        case ShapeKind::Capsule: {
            float r = std::max(s.radius, kMinSize);
            float h = s.halfHeight * 2.0f;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(kMinSize);
}

}  // namespace engine
