// Trigger enter/stay/exit: once per fixed step per pair, to both objects, through the layer matrix,
// and silent when a collider is disabled or its object deactivated.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsKit.h"

namespace physicstest {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A static trigger box around the origin and a kinematic sphere that starts outside it at x = -3,
// both with logs. Most tests slide the sphere with MoveTo, or change one object and call Step,
// then compare that step's lines. The members are public because the case table of the enable test
// reaches them through a TriggerTest reference.
class TriggerTest : public PhysicsTest {
public:
    void SetUp() override {
        zone = Place("zone", Vector3::zero);
        zoneBox = AddBox(zone, Vector3(2, 2, 2), true);
        Log(zone, "zone");
        mover = Place("mover", Vector3(-3, 0, 0));
        moverSphere = AddSphere(mover, 0.5f);
        body = AddBody(mover, true);
        Log(mover, "mover");
    }
    // The new position is a request that the following step carries out, so the returned lines
    // already belong to the body at x.
    Journal MoveTo(float x) {
        body->MovePosition(Vector3(x, 0, 0));
        return Step();
    }

    GameObject* zone = nullptr;
    engine::BoxCollider* zoneBox = nullptr;
    GameObject* mover = nullptr;
    engine::SphereCollider* moverSphere = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(TriggerTest, SphereThroughBoxGetsEnterOnceStayEachStepAndExitOnce) {
    // Overlap while |x| < 1.5; the path keeps clear of the edges.
    int enters = 0, stays = 0, exits = 0;
    // x runs from -2.8 to 1.7. It is inside from k = 6 (-1.3) to k = 15 (1.4), ten steps: one
    // enter and nine stays, then the exit at k = 16.
    for (int k = 1; k <= 16; ++k) {
        float x = -3.1f + 0.3f * static_cast<float>(k);
        bool inside = std::fabs(x) < 1.5f;
        // The previous position is worked out again instead of remembered. For k = 1 it gives -3.1
        // where the sphere really began at -3, and both are outside.
        bool wasInside = std::fabs(x - 0.3f) < 1.5f;
        Journal events = MoveTo(x);
        EXPECT_EQ(mover->transform()->position(), Vector3(x, 0, 0)) << "step " << k;
        if (inside && !wasInside) {
            EXPECT_THAT(events, UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)")) << k;
            ++enters;
        } else if (inside) {
            EXPECT_THAT(events, UnorderedElementsAre("zone.TriggerStay(mover)", "mover.TriggerStay(zone)")) << k;
            ++stays;
        } else if (wasInside) {
            EXPECT_THAT(events, UnorderedElementsAre("zone.TriggerExit(mover)", "mover.TriggerExit(zone)")) << k;
            ++exits;
        } else {
            EXPECT_THAT(events, IsEmpty()) << k;
        }
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(stays, 9);
    EXPECT_EQ(exits, 1);
}

TEST_F(TriggerTest, SeveralFixedStepsInOneFrameEachSendStay) {
    MoveTo(0.0f);
    // The engine is stepped directly below, without the fixture's Step that would clear the
    // journal, so the enter lines from MoveTo have to go first.
    journal.clear();
    engine.Step(kStep * 3.0f);
    // Order matters here: each fixed step finishes both sides of the pair before the next begins.
    EXPECT_THAT(journal, ElementsAre("zone.TriggerStay(mover)", "mover.TriggerStay(zone)", "zone.TriggerStay(mover)",
                                     "mover.TriggerStay(zone)", "zone.TriggerStay(mover)", "mover.TriggerStay(zone)"));
}

TEST_F(TriggerTest, LayerMatrixFiltersPairs) {
    zone->SetLayer(9);
    mover->SetLayer(8);
    engine::Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_THAT(MoveTo(0.0f), IsEmpty());
    EXPECT_THAT(MoveTo(0.1f), IsEmpty());

    engine::Physics::IgnoreLayerCollision(8, 9, false);
    // The sphere was already inside, so lifting the filter is enough for an enter; no crossing of
    // the edge is needed.
    EXPECT_THAT(MoveTo(0.2f), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));

    // Moving the mover onto an ignored layer while inside ends the pair like leaving would.
    engine::Physics::IgnoreLayerCollision(7, 9);
    mover->SetLayer(7);
    EXPECT_THAT(MoveTo(0.3f), UnorderedElementsAre("zone.TriggerExit(mover)", "mover.TriggerExit(zone)"));
    EXPECT_THAT(MoveTo(0.4f), IsEmpty());
}

TEST_F(TriggerTest, DisablingOrDeactivatingSendsNoExitAndReenablingInsideSendsEnter) {
    struct Case {
        const char* what;
        std::function<void(TriggerTest&, bool)> set;
    };
    // Each case switches one thing off and on again and leaves the pair inside, ready for the
    // next.
    const Case cases[] = {
        {"zone collider", [](TriggerTest& t, bool on) { t.zoneBox->SetEnabled(on); }},
        {"mover collider", [](TriggerTest& t, bool on) { t.moverSphere->SetEnabled(on); }},
        {"zone object", [](TriggerTest& t, bool on) { t.zone->SetActive(on); }},
        {"mover object", [](TriggerTest& t, bool on) { t.mover->SetActive(on); }},
    };
    float x = 0.0f;
    MoveTo(x);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A stay here also shows that the case before restored the pair. The nudges add up to
        // 0.04, far from the edge at 1.5.
        EXPECT_THAT(MoveTo(x += 0.01f), UnorderedElementsAre("zone.TriggerStay(mover)", "mover.TriggerStay(zone)"));
        c.set(*this, false);
        EXPECT_THAT(Step(), IsEmpty());
        // A second silent step rules out an exit that merely comes late.
        EXPECT_THAT(Step(), IsEmpty());
        c.set(*this, true);
        // An enter, not a stay: switching off made the engine forget the pair.
        EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
    }
}

TEST_F(TriggerTest, TriggerOnChildColliderReportsToTheBodysObjectToo) {
    mover->transform()->SetPosition(Vector3(-3, 5, 0));
    moverSphere->SetEnabled(false);
    // Placed in world space under a parent at y = 5, so the feet hang 5 below the body. When the
    // body goes to (0, 5, 0) they arrive at the origin.
    GameObject* feet = Place("feet", Vector3(-3, 0, 0), mover->transform());
    AddSphere(feet, 0.5f);
    Log(feet, "feet");
    Step();
    // The body carries its child collider down into the zone: the feet overlap, the body's own
    // (disabled) sphere does not matter.
    body->MovePosition(Vector3(0, 5, 0));
    EXPECT_THAT(Step(),
                UnorderedElementsAre("zone.TriggerEnter(feet)", "feet.TriggerEnter(zone)", "mover.TriggerEnter(zone)"));
    EXPECT_EQ(feet->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(TriggerTest, ReparentingMovesAColliderOntoAndOffABody) {
    // With the mover's own sphere off, the hat is the one collider that can bring the body into
    // the zone.
    moverSphere->SetEnabled(false);
    GameObject* hat = Place("hat", Vector3(-3, 0, 0));
    AddSphere(hat, 0.5f);
    Log(hat, "hat");
    Step();
    hat->transform()->SetParent(mover->transform());
    EXPECT_THAT(MoveTo(0.0f),
                UnorderedElementsAre("zone.TriggerEnter(hat)", "hat.TriggerEnter(zone)", "mover.TriggerEnter(zone)"));
    // Off the body it is static again, and static colliders do not trigger each other.
    hat->transform()->SetParent(nullptr);
    // The hat still overlaps the zone, so the exit comes from losing its body. The mover hears
    // nothing, as the collider no longer belongs to it.
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerExit(hat)", "hat.TriggerExit(zone)"));
}

TEST_F(TriggerTest, StaticCollidersNeverTriggerEachOther) {
    // Rock and otherZone both lie within the zone, and none of the three has a body. The mover
    // stays at x = -3, so it adds no lines.
    GameObject* rock = Place("rock", Vector3(0.5f, 0, 0));
    AddBox(rock, Vector3::one);
    Log(rock, "rock");
    GameObject* other = Place("otherZone", Vector3(-0.5f, 0, 0));
    AddBox(other, Vector3::one, true);
    EXPECT_THAT(Step(), IsEmpty());
    EXPECT_THAT(Step(), IsEmpty());
}

TEST_F(TriggerTest, MovePositionWakesASleepingBodyIntoTheTrigger) {
    Step();
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    // No explicit wake-up comes before this; the move request alone must rouse the body, or the
    // pair would go unnoticed.
    EXPECT_THAT(MoveTo(0.0f), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_EQ(body->position(), Vector3::zero);
}

TEST_F(TriggerTest, MovingAStaticTriggerByItsTransformMovesTheTrigger) {
    MoveTo(0.0f);
    zone->transform()->SetPosition(Vector3(0, 10, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerExit(mover)", "mover.TriggerExit(zone)"));
    // The zone now spans x from -0.5 to 1.5, which takes in the sphere still resting at the
    // origin.
    zone->transform()->SetPosition(Vector3(0.5f, 0, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

// A level's static colliders must cost nothing per step while they stay; a move anywhere up their
// chain, or a shape setter, is still seen.
TEST_F(TriggerTest, StaticCollidersAreReadAgainOnlyWhenTheirChainOrShapeChanges) {
    struct CountingBox : engine::BoxCollider {
        int reads = 0;
        engine::WorldShape ShapeAt(const Vector3& p, const engine::Quaternion& r, const Vector3& s) const override {
            // ShapeAt is const, so the counter is reached through a cast; the object itself was
            // not created const.
            ++const_cast<CountingBox*>(this)->reads;
            return BoxCollider::ShapeAt(p, r, s);
        }
    };
    GameObject* hall = Place("hall", Vector3(0, 20, 0));
    GameObject* shelf = Place("shelf", Vector3(0, 20, 0), hall->transform());
    auto* box = shelf->AddComponent<CountingBox>();
    box->SetIsTrigger(true);
    Log(shelf, "shelf");
    Run(3);
    // The first frames may read the new collider, so counting starts after them.
    box->reads = 0;
    // The path crosses the zone and ends at 2.5, outside it, so the lists below hold the shelf's
    // pair alone.
    for (float x : {-2.0f, -1.0f, 0.0f, 2.5f}) MoveTo(x);
    EXPECT_EQ(box->reads, 0);
    // The shelf has no offset from the hall, so it lands exactly on the mover at x = 2.5.
    hall->transform()->SetPosition(Vector3(2.5f, 0, 0));  // its parent brings it onto the mover
    EXPECT_THAT(Step(), UnorderedElementsAre("shelf.TriggerEnter(mover)", "mover.TriggerEnter(shelf)"));
    EXPECT_GT(box->reads, 0);
    // Lifts the box off the mover without touching a transform, so the setter itself must cause
    // the new read.
    box->SetCenter(Vector3(0, 10, 0));
    EXPECT_THAT(Step(), UnorderedElementsAre("shelf.TriggerExit(mover)", "mover.TriggerExit(shelf)"));
}

TEST_F(TriggerTest, ResizingAColliderAtRunTimeEntersAndLeaves) {
    MoveTo(2.5f);
    // At x = 2.5 a radius of 0.5 reaches to 2, short of the zone's face at 1; a radius of 2
    // reaches to 0.5, well inside.
    moverSphere->SetRadius(2.0f);
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
    // A zero radius still counts as leaving: the pair gets its exit, unlike with a disabled
    // collider.
    moverSphere->SetRadius(0.0f);
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerExit(mover)", "mover.TriggerExit(zone)"));
}

TEST_F(TriggerTest, TurningATriggerSolidForgetsItsPairsWithoutExit) {
    MoveTo(0.0f);
    zoneBox->SetIsTrigger(false);
    EXPECT_THAT(Step(), IsEmpty());  // a kinematic body and a static solid do not report
    zoneBox->SetIsTrigger(true);
    // The zone becoming solid dropped the pair, so it starts over with an enter though nothing
    // moved.
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

TEST_F(TriggerTest, DisabledBehavioursStillHearContacts) {
    zone->GetComponent<ContactLog>()->SetEnabled(false);
    EXPECT_THAT(MoveTo(0.0f), UnorderedElementsAre("zone.TriggerEnter(mover)", "mover.TriggerEnter(zone)"));
}

TEST_F(TriggerTest, FastDynamicBodyFallsThroughAThinTrigger) {
    // Leaves the slab and the ball as the one pair that can write. Both sit at z = 5, clear of the
    // zone, which ends at z = 1.
    mover->SetActive(false);
    GameObject* slab = Place("slab", Vector3(0, 0, 5));
    AddBox(slab, Vector3(4, 0.2f, 4), true);
    Log(slab, "slab");
    GameObject* ball = Place("ball", Vector3(0, 0.6f, 5));
    AddSphere(ball, 0.25f);
    auto* ballBody = AddBody(ball, false);
    // 20 units a second is about 0.4 a step. Ball and slab overlap while |y| < 0.25 + 0.1, a
    // stretch of 0.7, so the ball cannot jump it between two steps: from 0.6 it goes to about 0.2,
    // -0.2 and then -0.6.
    ballBody->SetVelocity(Vector3(0, -20, 0));
    Journal seen;
    for (int i = 0; i < 6; ++i) {
        Journal step = Step();
        // Step clears the journal each time, so the lines are gathered here to count over the
        // whole fall.
        seen.insert(seen.end(), step.begin(), step.end());
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "slab.TriggerEnter(ball)"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "slab.TriggerExit(ball)"), 1);
    EXPECT_LT(ballBody->velocity().y, -20.0f);  // the trigger did not stop it
}

TEST_F(TriggerTest, BehavioursAddedOrSwappedWhileInsideHearTheNextStay) {
    MoveTo(0.0f);
    // A second log on the same object, joining after the enter; it hears the stay without having
    // had an enter of its own.
    Log(zone, "late");
    EXPECT_THAT(Step(),
                UnorderedElementsAre("zone.TriggerStay(mover)", "late.TriggerStay(mover)", "mover.TriggerStay(zone)"));
    // One out and one in keeps the count of components the same.
    engine::Object::DestroyImmediate(zone->GetComponent<ContactLog>());
    // The log just destroyed was the first one, labelled "zone"; "late" is still there, so a check
    // by component count would miss the swap.
    Log(zone, "swapped");
    EXPECT_THAT(Step(), UnorderedElementsAre("late.TriggerStay(mover)", "swapped.TriggerStay(mover)",
                                             "mover.TriggerStay(zone)"));
}

// Drops the object of whatever enters, at once.
class Shredder : public engine::Behaviour {
public:
    // The visitor is destroyed while the pair is still being reported, so other must not be used
    // after this call.
    void OnTriggerEnter(engine::Collider& other) override { Object::DestroyImmediate(other.gameObject()); }
};

TEST_F(TriggerTest, ObjectsDestroyedByACallbackHearNothingMore) {
    zone->AddComponent<Shredder>();
    GameObject* second = Place("second", Vector3(3, 0, 0));
    AddSphere(second, 0.5f);
    auto* secondBody = AddBody(second, true);
    Log(second, "second");
    body->MovePosition(Vector3(-0.5f, 0, 0));
    // Both moves wait for the same step, so two enters are reported in one go and destroying the
    // first visitor must not disturb the second. After that step the fixture's mover and body
    // pointers are stale and are not used again.
    secondBody->MovePosition(Vector3(0.5f, 0, 0));
    // The zone's log comes first on its object, then the shredder removes the visitor: the visitor's
    // own side of the pair is dropped.
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerEnter(mover)", "zone.TriggerEnter(second)"));
    EXPECT_THAT(Step(), IsEmpty());
}

// A resting body falls asleep; standing still inside a zone must keep counting as staying.
TEST_F(TriggerTest, SleepingBodyInsideKeepsStaying) {
    // The floor's top is at -1.5 + 0.5 = -1, level with the crate's underside at -0.5 - 0.5, so
    // the crate starts at rest instead of dropping.
    GameObject* floor = Place("floor", Vector3(0, -1.5f, 0));
    AddBox(floor, Vector3(20, 1, 20));
    GameObject* crate = Place("crate", Vector3(0, -0.5f, 0));
    AddBox(crate, Vector3::one);
    AddBody(crate, false);
    Log(crate, "crate");
    mover->SetActive(false);
    Run(300);
    // An ASSERT, because a crate still awake would make the check below say nothing about
    // sleepers.
    ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->IsSleeping());
    // The collision with the floor keeps reporting during sleep too. The floor has no log, so that
    // contact shows one line.
    EXPECT_THAT(Step(), UnorderedElementsAre("zone.TriggerStay(crate)", "crate.TriggerStay(zone)",
                                             "crate.CollisionStay(floor)"));
}

}  // namespace
}  // namespace physicstest
