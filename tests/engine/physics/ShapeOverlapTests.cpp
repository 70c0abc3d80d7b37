// Exact shape-against-shape overlaps, which settle trigger pairs: hand-picked near misses (corners,
// edges, caps), random pairs checked against Bullet's own signed distance, and triggers in a scene
// whose boxes overlap while the shapes do not.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gmock/gmock.h>

#include <random>
#include <string>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBindings.h"
#include "engine/physics/WorldShape.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::Quaternion;
using engine::ShapeKind;
using engine::Vector3;
using engine::WorldShape;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

WorldShape Box(Vector3 center, Vector3 half, Quaternion rotation = Quaternion::identity) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = half;
    s.rotation = rotation;
    return s;
}

WorldShape Ball(Vector3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape Capsule(Vector3 center, float radius, float halfHeight, int axis,
                   Quaternion rotation = Quaternion::identity) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.radius = radius;
    s.halfHeight = halfHeight;
    s.axis = axis;
    s.rotation = rotation;
    return s;
}

struct OverlapCase {
    std::string name;
    WorldShape a, b;
    bool overlaps;
};

const Quaternion kTurn45 = Quaternion::Euler(0, 45, 0);
const Quaternion kTilt = Quaternion::Euler(45, 0, 45);
const float kDiag = 1.41421356f;  // a unit box's half diagonal once turned 45 degrees

TEST(ShapeOverlapTest, TableOfNearMissesAndTouches) {
    const std::vector<OverlapCase> cases = {
        // Boxes: face axes, turned corners, and a pair only an edge cross separates.
        {"boxes apart on x", Box({0, 0, 0}, {1, 1, 1}), Box({2.01f, 0, 0}, {1, 1, 1}), false},
        {"boxes face to face", Box({0, 0, 0}, {1, 1, 1}), Box({2, 0, 0}, {1, 1, 1}), true},
        {"boxes deep", Box({0, 0, 0}, {1, 1, 1}), Box({0.5f, 0.5f, 0}, {1, 1, 1}), true},
        {"turned corner short of a face", Box({0, 0, 0}, {1, 1, 1}, kTurn45), Box({1 + kDiag + 0.02f, 0, 0}, {1, 1, 1}),
         false},
        {"turned corner into a face", Box({0, 0, 0}, {1, 1, 1}, kTurn45), Box({1 + kDiag - 0.02f, 0, 0}, {1, 1, 1}),
         true},
        {"two turned boxes, corners diagonal", Box({0, 0, 0}, {1, 1, 1}, kTurn45),
         Box({2.0f * kDiag + 0.02f, 0, 0}, {1, 1, 1}, kTurn45), false},
        {"edge against edge, crossed", Box({0, 0, 0}, {0.5f, 0.5f, 3}, Quaternion::Euler(0, 0, 45)),
         Box({0, 1.40f, 0}, {3, 0.5f, 0.5f}, Quaternion::Euler(45, 0, 0)), true},
        // Meeting at y = 1.4142 with every face axis still overlapping: only the edges' cross parts them.
        {"edges crossed just apart", Box({0, 0, 0}, {0.5f, 0.5f, 3}, Quaternion::Euler(0, 0, 45)),
         Box({0, 1.42f, 0}, {3, 0.5f, 0.5f}, Quaternion::Euler(45, 0, 0)), false},
        // Box and capsule: beside a face, past a corner (bounds overlap), end cap on a face.
        {"capsule beside a face", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.49f, 0, 0}, 0.5f, 1, 1), true},
        {"capsule clear of a face", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.51f, 0, 0}, 0.5f, 1, 1), false},
        {"capsule past a corner", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.4f, 0, 1.4f}, 0.5f, 1, 1), false},
        {"capsule at a corner", Box({0, 0, 0}, {1, 1, 1}), Capsule({1.34f, 0, 1.34f}, 0.5f, 1, 1), true},
        {"cap on a face", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 2.49f, 0}, 0.5f, 1, 1), true},
        {"cap above a face", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 2.51f, 0}, 0.5f, 1, 1), false},
        {"lying capsule over a turned box", Box({0, 0, 0}, {1, 1, 1}, kTurn45), Capsule({0, 1.45f, 0}, 0.5f, 3, 0),
         true},
        {"lying capsule past a turned corner", Box({0, 0, 0}, {1, 1, 1}, kTurn45),
         Capsule({0, 0, kDiag + 0.55f}, 0.5f, 3, 0), false},
        {"tilted capsule through a box", Box({0, 0, 0}, {1, 1, 1}), Capsule({0, 0, 0}, 0.1f, 5, 1, kTilt), true},
        {"capsule inside a box", Box({0, 0, 0}, {3, 3, 3}), Capsule({0, 0, 0}, 0.2f, 1, 2), true},
        {"sphere past a box corner", Box({0, 0, 0}, {1, 1, 1}), Ball({1.3f, 1.3f, 1.3f}, 0.5f), false},
        {"sphere at a box corner", Box({0, 0, 0}, {1, 1, 1}), Ball({1.28f, 1.28f, 1.28f}, 0.5f), true},
        // Round shapes: by their segments.
        {"capsules crossed", Capsule({0, 0, 0}, 0.5f, 2, 0), Capsule({0, 0.99f, 0}, 0.5f, 2, 2), true},
        {"capsules crossed apart", Capsule({0, 0, 0}, 0.5f, 2, 0), Capsule({0, 1.01f, 0}, 0.5f, 2, 2), false},
        {"capsules end to end", Capsule({0, 0, 0}, 0.5f, 1, 0), Capsule({2.99f, 0, 0}, 0.5f, 1, 0), true},
        {"capsules side by side", Capsule({0, 0, 0}, 0.5f, 1, 1), Capsule({1.01f, 0.5f, 0}, 0.5f, 1, 1), false},
        {"sphere at a capsule's cap", Capsule({0, 0, 0}, 0.5f, 1, 1), Ball({0, 2.49f, 0}, 1), true},
        {"spheres apart", Ball({0, 0, 0}, 1), Ball({2.01f, 0, 0}, 1), false},
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
    }
}

// Bullet's distance of two placed shapes (negative when they overlap); false when it gives none.
// Its distance is between the shapes shrunk by their margins (a sphere's or capsule's radius, a
// box's small rounding, made tiny here), so the margins come off it; shapes whose cores overlap
// overlap for sure.
bool BulletDistance(const WorldShape& a, const WorldShape& b, float& distance) {
    auto sa = engine::BuildBulletShape(a);
    auto sb = engine::BuildBulletShape(b);
    for (auto* shape : {sa.get(), sb.get()})
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) shape->setMargin(1e-4f);
    auto* ca = static_cast<btConvexShape*>(sa.get());
    auto* cb = static_cast<btConvexShape*>(sb.get());
    const btTransform ta = engine::ToBt(a.center, a.rotation), tb = engine::ToBt(b.center, b.rotation);
    btGjkEpaSolver2::sResults results;
    if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, btVector3(1, 0, 0), results)) {
        distance = static_cast<float>(results.distance - ca->getMargin() - cb->getMargin());
        return true;
    }
    if (results.status != btGjkEpaSolver2::sResults::Penetrating) return false;
    distance = -1.0f;
    return true;
}

TEST(ShapeOverlapTest, RandomPairsAgreeWithBulletsDistance) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-1.0f, 1.0f), size(0.1f, 1.0f), angle(0.0f, 360.0f);
    auto random = [&](ShapeKind kind) {
        Quaternion r = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
        Vector3 c{at(rng), at(rng), at(rng)};
        if (kind == ShapeKind::Box) return Box(c, {size(rng), size(rng), size(rng)}, r);
        if (kind == ShapeKind::Sphere) return Ball(c, size(rng));
        const float radius = size(rng) * 0.5f, halfHeight = size(rng);
        return Capsule(c, radius, halfHeight, static_cast<int>(rng() % 3), r);
    };
    const ShapeKind kinds[] = {ShapeKind::Box, ShapeKind::Sphere, ShapeKind::Capsule};
    int checked = 0, overlapping = 0;
    for (ShapeKind ka : kinds)
        for (ShapeKind kb : kinds)
            for (int i = 0; i < 400; ++i) {
                WorldShape a = random(ka), b = random(kb);
                float d = 0.0f;
                if (!BulletDistance(a, b, d) || std::fabs(d) < 2e-3f) continue;  // too close to call
                ++checked;
                overlapping += d < 0.0f;
                ASSERT_EQ(a.Overlaps(b), d < 0.0f) << static_cast<int>(ka) << "/" << static_cast<int>(kb) << " pair "
                                                   << i << ", Bullet's distance " << d;
            }
    // Nearly every pair could be called, and both answers came up often enough to mean something.
    EXPECT_GT(checked, 3400);
    EXPECT_GT(overlapping, checked / 5);
    EXPECT_LT(overlapping, checked * 4 / 5);
}

// A turned box trigger and a box or capsule on a kinematic body, whose bounds overlap long before
// they touch: the enter comes only once the shapes meet.
class ExactTriggerTest : public PhysicsTest {};

TEST_F(ExactTriggerTest, TurnedBoxZoneEntersOnlyWhenTheShapesMeet) {
    // The zone's faces look along the diagonals; a turned crate comes along one, a capsule lying
    // parallel to a face along the other. Their bounds overlap the zone's well before they touch.
    const Vector3 n1 = Vector3(1, 0, 1).normalized(), n2 = Vector3(-1, 0, 1).normalized();
    engine::GameObject* zone = Place("zone", Vector3::zero);
    zone->transform()->SetRotation(kTurn45);
    AddBox(zone, Vector3(2, 2, 2), true);
    Log(zone, "zone");
    engine::GameObject* crate = Place("crate", n1 * 3.0f);
    crate->transform()->SetRotation(kTurn45);
    AddBox(crate, Vector3(2, 2, 2));
    engine::Rigidbody* crateBody = AddBody(crate, true);
    engine::GameObject* pole = Place("pole", n2 * 3.0f);
    pole->transform()->SetRotation(kTurn45);
    auto* capsule = pole->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4.0f);
    capsule->SetDirection(2);
    engine::Rigidbody* poleBody = AddBody(pole, true);
    Run(1);
    // Faces meet at 2 along n1 (crate) and 1.5 along n2 (pole).
    crateBody->MovePosition(n1 * 2.05f);
    poleBody->MovePosition(n2 * 1.55f);
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_TRUE(zone->GetComponent<engine::BoxCollider>()->bounds().Intersects(capsule->bounds()));
    crateBody->MovePosition(n1 * 1.97f);
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(crate)"));
    poleBody->MovePosition(n2 * 1.47f);
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerStay(crate)", "zone.TriggerEnter(pole)"));
    crateBody->MovePosition(n1 * 2.05f);
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerExit(crate)", "zone.TriggerStay(pole)"));
}

TEST_F(ExactTriggerTest, EachSolidOfABodyIsSettledOnItsOwnThroughTheLayerMatrix) {
    engine::GameObject* zone = Place("zone", Vector3::zero);
    zone->transform()->SetRotation(kTurn45);
    AddBox(zone, Vector3(2, 2, 2), true);
    Log(zone, "zone");
    // One body, three unit boxes side by side along z (0, 1.5, -1.5); the last is on a layer the zone
    // ignores.
    engine::GameObject* cart = Place("cart", Vector3(3, 0, 0));
    engine::Rigidbody* body = AddBody(cart, true);
    const char* names[] = {"front", "middle", "ignored"};
    for (int i = 0; i < 3; ++i) {
        const float z[] = {0.0f, 1.5f, -1.5f};
        engine::GameObject* part = Place(names[i], Vector3(3, 0, z[i]), cart->transform());
        AddBox(part, Vector3(1, 1, 1));
    }
    engine::GameObject::Find("ignored")->SetLayer(3);
    engine::Physics::IgnoreLayerCollision(0, 3, true);
    Run(1);
    // The zone's corner at x = 1.414 (z = 0); the front box's face reaches it first.
    body->MovePosition(Vector3(1.9f, 0, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(front)"));
    // Off the axis the zone's edge falls back (x + |z| = 1.414): a side box's corner (x - 0.5, 1) is in
    // once x < 0.914; the ignored one would be too.
    body->MovePosition(Vector3(0.95f, 0, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerStay(front)"));
    body->MovePosition(Vector3(0.85f, 0, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerStay(front)", "zone.TriggerEnter(middle)"));
    body->MovePosition(Vector3(0, 0, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerStay(front)", "zone.TriggerStay(middle)"));
}

}  // namespace
}  // namespace physicstest
