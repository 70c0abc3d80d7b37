// Engine figures beside their anchors (run by hand: release build, one pinned core).
//   one fixed step: 200 kinematic movers (spheres, turned boxes or lying capsules, the argument)
//   moved among 500 box triggers, with trigger callbacks
//   vs the same scene in raw Bullet, with the overlapping pairs read from its manifolds and diffed
//   for enters and exits
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Triggers 1.2 wide at a spacing of 2.0 leave gaps of 0.8, and an orbit is 3.0 across, so movers
// go in and out of triggers as they circle.
constexpr int kTriggers = 500;
constexpr int kMovers = 200;
constexpr float kStep = 0.02f;
constexpr float kSpacing = 2.0f;
constexpr float kTriggerSize = 1.2f;
constexpr float kMoverRadius = 0.4f;
constexpr float kOrbit = 1.5f;

// The values are the benchmark arguments and end the names paired in main as /0, /1 and /2, so
// keep the two in line.
enum MoverShape { kSphereMover = 0, kBoxMover = 1, kCapsuleMover = 2 };
const engine::Quaternion kMoverTurn = engine::Quaternion::Euler(0, 30, 0);

// Triggers on a 25 x 20 grid; movers circle around points spread over it.
engine::Vector3 TriggerAt(int i) {
    // The column is the remainder and the row the quotient: trigger 27 is in column 2, row 1, at x
    // 4 and z 2.
    return {static_cast<float>(i % 25) * kSpacing, 0, static_cast<float>(i / 25) * kSpacing};
}
engine::Vector3 OrbitCentre(int i) {
    // 37 shares no factor with 50, nor 53 with 40, so a pair of x and z repeats only after 200
    // movers and all the centres differ. Mover 3 gets 111 % 50 = 11 and 159 % 40 = 39, so 11.5 and
    // 39.5.
    return {static_cast<float>((i * 37) % 50) + 0.5f, 0, static_cast<float>((i * 53) % 40) + 0.5f};
}
engine::Vector3 MoverAt(int i, int step) {
    // The angle grows by 0.04 radians a step, about 157 steps a circle, and the index sets the
    // phase. Index and step alone give the place, so both scenes follow the same path.
    float a = static_cast<float>(step) * kStep * 2.0f + static_cast<float>(i);
    engine::Vector3 c = OrbitCentre(i);
    return {c.x + kOrbit * std::cos(a), 0, c.z + kOrbit * std::sin(a)};
}

// Sits on the triggers, not the movers; inside is enters minus exits.
struct TriggerCounter : engine::Behaviour {
    int inside = 0;
    void OnTriggerEnter(engine::Collider&) override { ++inside; }
    void OnTriggerExit(engine::Collider&) override { --inside; }
};

void BM_EngineFixedStep200Movers500Triggers(benchmark::State& state) {
    const auto shape = static_cast<MoverShape>(state.range(0));
    engine::Engine engine;
    for (int i = 0; i < kTriggers; ++i) {
        engine::GameObject* go = engine::GameObject::Create("trigger");
        go->transform()->SetPosition(TriggerAt(i));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(kTriggerSize, kTriggerSize, kTriggerSize));
        box->SetIsTrigger(true);
        go->AddComponent<TriggerCounter>();
    }
    std::vector<engine::Rigidbody*> movers;
    for (int i = 0; i < kMovers; ++i) {
        engine::GameObject* go = engine::GameObject::Create("mover");
        go->transform()->SetPosition(MoverAt(i, 0));
        if (shape == kSphereMover) {
            go->AddComponent<engine::SphereCollider>()->SetRadius(kMoverRadius);
        } else if (shape == kBoxMover) {
            go->transform()->SetRotation(kMoverTurn);
            // The full edge, 2 * 0.4 = 0.8, where the raw box takes the half extent 0.4.
            go->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(2, 2, 2) * kMoverRadius);
        } else {
            auto* capsule = go->AddComponent<engine::CapsuleCollider>();
            capsule->SetRadius(kMoverRadius * 0.5f);
            // A height of 1.2 counts both round ends: the raw capsule has 0.8 between its cap
            // centres plus 0.2 at either end.
            capsule->SetHeight(kMoverRadius * 3.0f);
            capsule->SetDirection(0);
        }
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        movers.push_back(body);
    }
    int step = 0;
    // These steps are not timed. They leave step at 50, so the first timed pass uses step 51, as
    // on the Bullet side.
    for (int i = 0; i < 50; ++i, ++step) engine.Step(kStep);
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kMovers; ++i) movers[static_cast<size_t>(i)]->MovePosition(MoverAt(i, step));
        engine.Step(kStep);
    }
}
BENCHMARK(BM_EngineFixedStep200Movers500Triggers)->Arg(kSphereMover)->Arg(kBoxMover)->Arg(kCapsuleMover);

// Members are built in the order written, and world takes pointers to the four above it, so those
// must stay before it. Bullet does not own shapes or objects, hence the owning vectors.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(kTriggerSize, kTriggerSize, kTriggerSize) * 0.5f};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    btQuaternion turn;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> movers;
    std::vector<std::pair<const void*, const void*>> pairs, previous;
    int enters = 0, exits = 0;

    explicit RawScene(MoverShape shape)
        : turn(shape == kBoxMover ? btQuaternion(kMoverTurn.x, kMoverTurn.y, kMoverTurn.z, kMoverTurn.w)
                                  : btQuaternion::getIdentity()) {
        // As the engine does: boxes of objects that do not move are not refreshed every step.
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < kTriggers; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(&box);
            t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            engine::Vector3 p = TriggerAt(i);
            t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // A pair needs each side's group in the other's mask. Static against kinematic passes
            // both ways, while trigger with trigger and mover with mover fail, so only
            // mover-trigger pairs are tested.
            world.addCollisionObject(t.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::KinematicFilter);
            triggers.push_back(std::move(t));
        }
        for (int i = 0; i < kMovers; ++i) {
            if (shape == kSphereMover)
                shapes.push_back(std::make_unique<btSphereShape>(kMoverRadius));
            else if (shape == kBoxMover)
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(kMoverRadius, kMoverRadius, kMoverRadius)));
            else
                shapes.push_back(std::make_unique<btCapsuleShapeX>(kMoverRadius * 0.5f, kMoverRadius * 2.0f));
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
            engine::Vector3 p = MoverAt(i, 0);
            info.m_startWorldTransform = btTransform(turn, btVector3(p.x, p.y, p.z));
            auto b = std::make_unique<btRigidBody>(info);
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // This must come before addRigidBody, which puts a zero-mass body to sleep unless
            // deactivation is disabled. A sleeping mover would not have its box refreshed, and its
            // overlaps would go stale.
            b->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(b.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::StaticFilter);
            movers.push_back(std::move(b));
        }
    }

    void Step(int step) {
        for (int i = 0; i < kMovers; ++i) {
            engine::Vector3 p = MoverAt(i, step);
            movers[static_cast<size_t>(i)]->setWorldTransform(btTransform(turn, btVector3(p.x, p.y, p.z)));
        }
        // Zero substeps makes Bullet advance once by the whole 0.02 instead of accumulating time,
        // so each call is exactly one step.
        world.stepSimulation(kStep, 0, kStep);
        pairs.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int k = 0; k < manifold->getNumContacts(); ++k) {
                // Manifolds also keep points that are close but apart. A distance of 0.01 is
                // skipped, 0 or -0.05 counts as touching, and one such point is enough for the
                // pair.
                if (manifold->getContactPoint(k).getDistance() > 0) continue;
                pairs.emplace_back(manifold->getBody0(), manifold->getBody1());
                break;
            }
        }
        // Manifold order can change between steps, and set_difference needs sorted input. With A
        // and B last step and B and C now, the first difference gives C, an enter, and the second
        // A, an exit.
        std::sort(pairs.begin(), pairs.end());
        std::vector<std::pair<const void*, const void*>> diff;
        std::set_difference(pairs.begin(), pairs.end(), previous.begin(), previous.end(), std::back_inserter(diff));
        enters += static_cast<int>(diff.size());
        diff.clear();
        std::set_difference(previous.begin(), previous.end(), pairs.begin(), pairs.end(), std::back_inserter(diff));
        exits += static_cast<int>(diff.size());
        previous.swap(pairs);
    }
};

void BM_BulletFixedStep200Movers500Triggers(benchmark::State& state) {
    RawScene scene(static_cast<MoverShape>(state.range(0)));
    int step = 0;
    for (int i = 0; i < 50; ++i) scene.Step(++step);
    for (auto _ : state) scene.Step(++step);
    // Using the count keeps it from being optimised away.
    benchmark::DoNotOptimize(scene.enters);
}
BENCHMARK(BM_BulletFixedStep200Movers500Triggers)->Arg(kSphereMover)->Arg(kBoxMover)->Arg(kCapsuleMover);

}  // namespace

int main(int argc, char** argv) {
    return zsbench::RunWithRatios(
        argc, argv,
        {{"BM_EngineFixedStep200Movers500Triggers/0", "BM_BulletFixedStep200Movers500Triggers/0"},
         {"BM_EngineFixedStep200Movers500Triggers/1", "BM_BulletFixedStep200Movers500Triggers/1"},
         {"BM_EngineFixedStep200Movers500Triggers/2", "BM_BulletFixedStep200Movers500Triggers/2"}});
}
