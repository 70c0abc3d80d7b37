/*
 * Walks three kinds of figure over a navigation mesh to their goals: a worker that turns lazy and
 * dances, a customer that disappears at the destroy zone, and a receptionist that sits down and
 * opens the reception. MakeFigure builds worker and customer around the brain type it is given,
 * while the receptionist is put together in its own test because it uses SimpleMovement. Each test
 * starts the walk, steps with an upper bound until the expected state appears, and then checks
 * what arriving has changed.
 */
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/ICafeCustomerManager.h"
#include "game/characters/brains/AICustomerBrain.h"
#include "game/characters/brains/AIWorkerBrain.h"
#include "game/characters/brains/SimpleMovement.h"
#include "game/state/catalogue/WorkerItem.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::IdleStack;
using ZorvStudio::ArcadeIdleSystem::WorkerItem;

// Counts openings only; a call with false leaves the number alone. A second opening would
// therefore show as 2.
class FakeCafe : public engine::Behaviour, public ICafeCustomerManager {
public:
    int opened = 0;
    void SetReceptionState(bool state) override { opened += state ? 1 : 0; }
    void Init() override {}
    void CafeUnlockedEvent() override {}
};

// Hands out the zone and the cafe that a test puts in, and answers the remaining calls with fixed
// values or nothing.
class FakeReception : public engine::Behaviour, public ICafeReception {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::SnapZone> zone;
    engine::Ref<FakeCafe> cafe;
    ZorvStudio::ArcadeIdleSystem::SnapZone* snapZone() const override { return zone.Get(); }
    ICafeCustomerManager* cafeCustomerManager() const override { return cafe.Get(); }
    bool GetIsBought() override { return false; }
    void GetReward() override {}
    void CheckShowKey() override {}
};

// A 30 x 20 navigation mesh and a figure with an agent, a character, an animator and a stack.
class TemplateBrainTest : public CharacterTest {
protected:
    std::shared_ptr<WorkerItem> item = std::make_shared<WorkerItem>();

    TemplateBrainTest() {
        item->id = "template";
        item->workTime = 2.0f;
        item->cost.currency = money;
        characters = {playerItem, item};
        MakeWallet();
        MakeGameManager();
        MakeLayersAndLevel(nullptr);
        // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, where the figures
        // stand.
        engine::NavMesh::Build({engine::NavMeshBuildSource::Box({0, -0.1f, 0}, {30, 0.2f, 20})});
    }

    // Builds the figure inactive, so that the brain, character, stack, agent and item are joined
    // before any of them wakes. The body is kinematic because the agent moves the figure, not the
    // physics.
    template <typename Brain>
    Brain* MakeFigure(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Figure");
        go->transform()->SetPosition(at);
        go->SetActive(false);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>();
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* character = go->AddComponent<Character>();
        auto* figure = go->AddComponent<CharacterAnimator>();
        figure->animator = go->AddComponent<engine::Animator>();
        auto* brain = go->AddComponent<Brain>();
        auto* stack = engine::GameObject::Create("Stack", go->transform())->AddComponent<IdleStack>();
        character->SetIdleStack(stack);
        brain->stacker = stack;
        brain->characterItem = item;
        brain->navMeshAgent = agent;
        brain->_character = character;
        go->SetActive(true);
        return brain;
    }
};

TEST_F(TemplateBrainTest, AnIdleTemplateWorkerDancesInTheLazyZoneForGood) {
    engine::GameObject* lazy = engine::GameObject::Create("Lazy");
    // The worker is never handed this object; the tag is what marks it as the zone.
    lazy->SetTag("LazyZone");
    lazy->transform()->SetPosition({6, 0, 0});
    auto* worker = MakeFigure<AIWorkerBrain>({-6, 0, 0});
    Step(90);  // 1.8 s: still working
    EXPECT_EQ(worker->aiState, AIState::Idle);
    // With a workTime of 2 s, 90 steps reach 1.8 s and these 15 more reach 2.1 s, so the change
    // falls between the two checks.
    Step(15);
    EXPECT_EQ(worker->aiState, AIState::Lazy);
    for (int i = 0; i < 400 && worker->aiState != AIState::Dancing; ++i) Step();
    EXPECT_EQ(worker->aiState, AIState::Dancing);
    EXPECT_TRUE(worker->Animator()->animator->GetBool("Dancing"));
    EXPECT_LT(engine::Vector3::Distance(worker->transform()->position(), {6, 0, 0}), 0.6f);
    // Another 6 s show that the dance does not run out.
    Step(300);
    EXPECT_EQ(worker->aiState, AIState::Dancing);
}

TEST_F(TemplateBrainTest, ATemplateCustomerTouchingTheDestroyZoneGoes) {
    engine::GameObject* end = engine::GameObject::Create("End");
    end->SetTag("DestroyZone");
    end->transform()->SetPosition({6, 0, 0});
    end->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    auto* customer = MakeFigure<AICustomerBrain>({-6, 0, 0});
    EXPECT_EQ(customer->customerState, CustomerState::Collect);
    // The goal is set by hand, and Movement then sends the customer there.
    customer->target = end->transform();
    // The reference turns false once the figure is destroyed. The raw customer pointer must not be
    // used after that.
    engine::Ref<engine::GameObject> figure(customer->gameObject());
    customer->Movement();
    for (int i = 0; i < 400 && figure; ++i) Step();
    EXPECT_FALSE(figure);
}

TEST_F(TemplateBrainTest, TheReceptionistSitsAtTheDeskAndOpensTheReception) {
    engine::GameObject* go = engine::GameObject::Create("Receptionist");
    go->transform()->SetPosition({-6, 0, 0});
    go->SetActive(false);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    auto* figure = go->AddComponent<CharacterAnimator>();
    figure->animator = go->AddComponent<engine::Animator>();
    auto* walker = go->AddComponent<SimpleMovement>();
    walker->agent = agent;
    walker->characterAnimator = figure;
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->transform()->SetPosition({6, 0, 2});
    engine::GameObject* seat = engine::GameObject::Create("Seat", desk->transform());
    // Relative to the desk at (6, 0, 2), which puts the seat at (6, 0.5, 2), above the mesh.
    seat->transform()->SetLocalPosition({0, 0.5f, 0});
    walker->snapPoint = seat->transform();
    auto* cafe = fakes->AddComponent<FakeCafe>();
    auto* reception = fakes->AddComponent<FakeReception>();
    engine::GameObject* zoneObject = engine::GameObject::Create("Zone");
    zoneObject->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    reception->zone = zoneObject->AddComponent<ZorvStudio::ArcadeIdleSystem::SnapZone>();
    reception->cafe = cafe;
    walker->cafeReception = reception;
    // Disabled before the object is activated, so waking alone does not start the walk. The five
    // steps below confirm that the reception stays shut.
    walker->SetEnabled(false);
    go->SetActive(true);
    Step(5);
    EXPECT_EQ(cafe->opened, 0);
    // Being triggered is what enables the walker and starts the move.
    walker->OnTriggered(desk->transform());
    EXPECT_TRUE(walker->enabled());
    EXPECT_TRUE(figure->animator->IsTriggerSet("Move"));
    // The walker disables itself when it arrives, which ends the loop.
    for (int i = 0; i < 500 && walker->enabled(); ++i) Step();
    EXPECT_FALSE(walker->enabled());
    EXPECT_EQ(cafe->opened, 1);
    EXPECT_EQ(go->transform()->parent(), seat->transform());
    // An enabled agent would keep steering the transform and pull the figure off its seat.
    EXPECT_FALSE(agent->enabled());
    // Leaves time for the figure to settle on the seat's origin, and shows that the reception is
    // not opened a second time.
    Step(20);
    EXPECT_LT(go->transform()->localPosition().magnitude(), 1e-4f);
    EXPECT_EQ(cafe->opened, 1);
    EXPECT_FLOAT_EQ(figure->animator->GetFloat("Velocity"), 0.0f);
}

}  // namespace
}  // namespace character_testing
