// Ray, line and sphere casts against exact shapes; a table of simple scenes.
#include <gmock/gmock.h>

#include <string>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

class CastTest : public PhysicsTest {};

// One collider in front of the origin and one ray at it.
TEST_F(CastTest, RayHitsEachShapeExactly) {
    // The build function runs on a target already placed at (0, 0, 5). Directions are unit
    // vectors, so the expected point is origin + direction * distance. For a miss, distance and
    // normal are not read.
    struct Case {
        std::string what;
        std::function<void(GameObject*)> build;
        Vector3 origin, direction;
        bool hits;
        float distance;
        Vector3 normal;
    };
    // Half the diagonal of a 2 by 2 square, which is how far the turned box reaches towards the
    // ray.
    const float r2 = std::sqrt(2.0f);
    // Distances follow from the centre at z = 5. The plain box has its face at 5 - 1 = 4. The
    // sphere met 0.6 off centre has its surface sqrt(1 - 0.36) = 0.8 before the centre, so the
    // distance is 4.2.
    const Case cases[] = {
        {"box face", [](GameObject* g) { AddBox(g, Vector3(2, 2, 2)); }, Vector3::zero, Vector3::forward, true, 4.0f,
         Vector3::back},
        {"box from above", [](GameObject* g) { AddBox(g, Vector3(2, 2, 2)); }, Vector3(0.5f, 9, 5), Vector3::down, true,
         8.0f, Vector3::up},
        {"box turned 45 degrees",
         [](GameObject* g) {
             // The nearest edge is now at 5 - 1.414, and the face slopes back at 45 degrees. A ray
             // 0.3 to the side travels 0.3 further, 3.886 in all.
             g->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
             AddBox(g, Vector3(2, 2, 2));
         },
         Vector3(0.3f, 0, 0), Vector3::forward, true, 5.3f - r2, Vector3(1, 0, -1).normalized()},
        {"box with a centre offset", [](GameObject* g) { AddBox(g, Vector3(2, 2, 2))->SetCenter(Vector3(0, 0, 1)); },
         Vector3::zero, Vector3::forward, true, 5.0f, Vector3::back},
        {"box scaled by its transform",
         [](GameObject* g) {
             // Scaling the depth by 3 makes the half depth 3, which brings the front face to z =
             // 2.
             g->transform()->SetLocalScale(Vector3(1, 1, 3));
             AddBox(g, Vector3(2, 2, 2));
         },
         Vector3::zero, Vector3::forward, true, 2.0f, Vector3::back},
        {"box passed by", [](GameObject* g) { AddBox(g, Vector3(2, 2, 2)); }, Vector3(1.01f, 0, 0), Vector3::forward,
         false, 0, Vector3::zero},
        {"sphere", [](GameObject* g) { AddSphere(g, 1.0f); }, Vector3::zero, Vector3::forward, true, 4.0f,
         Vector3::back},
        {"sphere off centre", [](GameObject* g) { AddSphere(g, 1.0f); }, Vector3(0.6f, 0, 0), Vector3::forward, true,
         4.2f, Vector3(0.6f, 0, -0.8f)},
        {"sphere grows with the largest scale",
         [](GameObject* g) {
             // The scale is on Y while the ray runs along Z, yet the radius still becomes 0.5 * 3
             // = 1.5: a sphere stays round and takes the largest axis.
             g->transform()->SetLocalScale(Vector3(1, 3, 1));
             AddSphere(g, 0.5f);
         },
         Vector3::zero, Vector3::forward, true, 3.5f, Vector3::back},
        {"sphere behind the ray", [](GameObject* g) { AddSphere(g, 1.0f); }, Vector3::zero, Vector3::back, false, 0,
         Vector3::zero},
        {"capsule side", [](GameObject* g) { g->AddComponent<engine::CapsuleCollider>()->SetHeight(3); },
         Vector3(0, 0.9f, 0), Vector3::forward, true, 4.5f, Vector3::back},
        {"capsule cap", [](GameObject* g) { g->AddComponent<engine::CapsuleCollider>()->SetHeight(3); },
         Vector3(0, 9, 5), Vector3::down, true, 7.5f, Vector3::up},
        {"capsule lying along X",
         [](GameObject* g) {
             // Height counts the caps, so a height of 3 reaches 1.5 from the centre, and direction
             // 0 lays that length along X: 9 - 1.5 = 7.5.
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetHeight(3);
             c->SetDirection(0);
         },
         Vector3(-9, 0, 5), Vector3::right, true, 7.5f, Vector3::left},
        {"short capsule is a sphere",
         [](GameObject* g) {
             // A height below the diameter cannot shrink the shape: the radius of 0.5 still
             // decides, so the ray stops at 9 - 0.5 = 8.5.
             auto* c = g->AddComponent<engine::CapsuleCollider>();
             c->SetHeight(0.2f);
         },
         Vector3(0, 9, 5), Vector3::down, true, 8.5f, Vector3::up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each row keeps the previous targets, all at the same place, out of the
        // ray's way.
        engine::Engine fresh;
        GameObject* target = Place("target", Vector3(0, 0, 5));
        c.build(target);
        RaycastHit hit;
        // The direction is doubled on purpose: the distance must come back in world units and not
        // in multiples of the vector passed in.
        ASSERT_EQ(Physics::Raycast(c.origin, c.direction * 2.0f, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, kEps);
        ExpectNear(hit.normal, c.normal);
        ExpectNear(hit.point, c.origin + c.direction * c.distance);
        EXPECT_EQ(hit.transform(), target->transform());
    }
}

class CastSceneTest : public CastTest {
protected:
    // Three targets stand in a row along +Z, with front surfaces at 2.5, 5.5 and 8.5. The near one
    // is alone on layer 8 and the middle one is a trigger, so masks and trigger settings can
    // uncover them one after another.
    void SetUp() override {
        near = Place("near", Vector3(0, 0, 3));
        AddBox(near, Vector3::one);
        near->SetLayer(8);
        mid = Place("mid", Vector3(0, 0, 6));
        AddBox(mid, Vector3::one, true);
        far = Place("far", Vector3(0, 0, 9));
        AddSphere(far, 0.5f);
    }
    // Gives the name of the first object hit from the origin along +Z, or "none", so that each
    // check reads as one comparison.
    std::string First(int mask, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                      float maxDistance = engine::Mathf::Infinity) {
        RaycastHit hit;
        if (!Physics::Raycast(Vector3::zero, Vector3::forward, hit, maxDistance, mask, triggers)) return "none";
        return hit.collider()->gameObject()->name();
    }
    GameObject *near = nullptr, *mid = nullptr, *far = nullptr;
};

TEST_F(CastSceneTest, NearestHitThroughMasksTriggersAndDistance) {
    const int all = Physics::DefaultRaycastLayers;
    EXPECT_EQ(First(all), "near");
    // Clearing bit 8 removes the near box, and the trigger behind it is then hit by default.
    EXPECT_EQ(First(all & ~(1 << 8)), "mid");
    EXPECT_EQ(First(all & ~(1 << 8), QueryTriggerInteraction::Ignore), "far");
    EXPECT_EQ(First(1 << 8), "near");
    // The near face is at 2.5: a ray of 2.4 falls short, and one of exactly 2.5 counts as a hit.
    EXPECT_EQ(First(all, QueryTriggerInteraction::UseGlobal, 2.4f), "none");
    EXPECT_EQ(First(all, QueryTriggerInteraction::UseGlobal, 2.5f), "near");
    // The global switch decides only for UseGlobal; an explicit Collide still finds the trigger.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(First(all & ~(1 << 8)), "far");
    EXPECT_EQ(First(all & ~(1 << 8), QueryTriggerInteraction::Collide), "mid");
}

TEST_F(CastSceneTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    // Layer 2 is left out of the default mask but is part of AllLayers.
    near->SetLayer(2);
    EXPECT_EQ(First(Physics::DefaultRaycastLayers), "mid");
    EXPECT_EQ(First(Physics::AllLayers), "near");
}

TEST_F(CastSceneTest, RayStartingInsideAColliderSkipsIt) {
    RaycastHit hit;
    // The ray starts at the centre of the near box. Its far wall is not reported either, so the
    // first hit is the next box, at 5.5 - 3 = 2.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 3), Vector3::forward, hit));
    EXPECT_EQ(hit.collider()->gameObject()->name(), "mid");
    EXPECT_NEAR(hit.distance, 2.5f, kEps);
}

TEST_F(CastSceneTest, RaycastAllIsNearestFirst) {
    auto hits = Physics::RaycastAll(Vector3::zero, Vector3::forward);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 2.5f, kEps);
    EXPECT_NEAR(hits[1].distance, 5.5f, kEps);
    EXPECT_NEAR(hits[2].distance, 8.5f, kEps);
    EXPECT_EQ(hits[2].collider()->gameObject(), far);
}

TEST_F(CastSceneTest, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast(Vector3::zero, Vector3(0, 0, 2.4f), hit));
    // Cast backwards from z = 12, the line meets the back of the far sphere at 9.5 before it could
    // reach the middle box.
    ASSERT_TRUE(Physics::Linecast(Vector3(0, 0, 12), Vector3(0, 0, 4), hit));
    EXPECT_EQ(hit.collider()->gameObject(), far);
    ExpectNear(hit.point, Vector3(0, 0, 9.5f));
    EXPECT_NEAR(hit.distance, 2.5f, kEps);
    // A line without length and a ray without direction give no hit, even though neither can be
    // normalized.
    EXPECT_FALSE(Physics::Linecast(Vector3(1, 1, 1), Vector3(1, 1, 1)));
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero));
}

TEST_F(CastSceneTest, CastsSeeTransformsMovedSinceTheLastStep) {
    Step();
    // No step runs between this move and the cast, so the query itself has to pick up the new
    // position: the face is now at 1 - 0.5.
    near->transform()->SetPosition(Vector3(0, 0, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 0.5f, kEps);
    // Deactivating also takes effect without a step.
    near->SetActive(false);
    EXPECT_EQ(First(Physics::DefaultRaycastLayers), "mid");
}

TEST_F(CastSceneTest, HitsOnABodyNameItsBodyAndTransform) {
    GameObject* cart = Place("cart", Vector3(0, 0, 1.5f));
    auto* body = AddBody(cart, false, false);
    // The collider sits on a child while the body is on the cart. The hit names the child as its
    // collider, but the transform it reports is that of the body.
    GameObject* side = Place("side", Vector3(0, 0, 1.5f), cart->transform());
    AddBox(side, Vector3::one);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_EQ(hit.collider()->gameObject(), side);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), cart->transform());
    // A kept hit reads null once its collider is gone.
    engine::Object::DestroyImmediate(cart);
    // Only the cart was destroyed; its child with the collider goes with it.
    EXPECT_EQ(hit.collider(), nullptr);
    EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(CastSceneTest, OverlapSphereFindsTouchingColliders) {
    auto names = [](const std::vector<engine::Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->gameObject()->name());
        return out;
    };
    using ::testing::UnorderedElementsAre;
    // The sphere's centre is 1.0 from the back of the near box (3.5) and from the front of the
    // middle one (5.5). Touching at exactly the radius counts, while 0.9 reaches neither.
    EXPECT_THAT(names(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 1.0f)), UnorderedElementsAre("near", "mid"));
    EXPECT_THAT(names(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 0.9f)), ::testing::IsEmpty());
    EXPECT_THAT(
        names(Physics::OverlapSphere(Vector3(0, 0, 4.5f), 1.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        UnorderedElementsAre("near"));
    // This sphere lies wholly inside the box, so an overlap does not require crossing a surface.
    EXPECT_THAT(names(Physics::OverlapSphere(Vector3(0.3f, 0, 3), 0.1f, 1 << 8)), UnorderedElementsAre("near"));
}

TEST_F(CastTest, ColliderBoundsAndClosestPoint) {
    GameObject* go = Place("box", Vector3(1, 2, 3));
    go->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto* box = AddBox(go, Vector3(2, 4, 6));
    ExpectNear(box->bounds().center, Vector3(1, 2, 3));
    // The half sizes are 1, 2 and 3, and a quarter turn about Y swaps X and Z, giving 3, 2 and 1.
    ExpectNear(box->bounds().extents, Vector3(3, 2, 1));
    // A point inside the shape is its own closest point. The one outside is brought back to the
    // face at x = 1 + 3 = 4.
    ExpectNear(box->ClosestPoint(Vector3(1.5f, 2, 3)), Vector3(1.5f, 2, 3));
    ExpectNear(box->ClosestPoint(Vector3(10, 2, 3)), Vector3(4, 2, 3));

    GameObject* pill = Place("pill", Vector3::zero);
    auto* capsule = pill->AddComponent<engine::CapsuleCollider>();
    capsule->SetHeight(4);
    // With height 4 and radius 0.5 the tip is at y = 2 and the straight part reaches 1.5 up and
    // down, so the next point, at y = 1, lands on the side.
    ExpectNear(capsule->ClosestPoint(Vector3(0, 10, 0)), Vector3(0, 2, 0));
    ExpectNear(capsule->ClosestPoint(Vector3(3, 1, 0)), Vector3(0.5f, 1, 0));
    ExpectNear(capsule->bounds().extents, Vector3(0.5f, 2, 0.5f));
}

}  // namespace
}  // namespace physicstest
