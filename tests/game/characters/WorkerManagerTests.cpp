/*
 * Checks how WorkerManager turns saved hire levels, hire clicks and remotely configured free
 * grants into factory workers, cafe workers and a manager. The fixture builds one item with a
 * prefab template for each of the three rows and hands the manager fake views, a fake canvas and a
 * fake sleep sound. A test sets saved levels, the tutorial flag or the remote amount first, then
 * calls MakeManager and Step, and afterwards counts the brains found in the scene. A free grant
 * goes from the manager to the view's GetFreeUpgrade and comes back as a buy click, which spawns
 * the worker.
 */
#include <string>

#include "engine/core/Prefab.h"
#include "engine/storage/SaveSystem.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/catalogue/CharacterItemUpgrade.h"
#include "game/state/catalogue/WorkerItem.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgrade;
using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::WorkerItem;
namespace RemoteConfigs = ZorvStudio::RemoteConfigs;

class FakeView : public engine::Behaviour, public ICharacterUpgradeView {
public:
    std::shared_ptr<WorkerItem> item;
    // Tests raise these directly, so a click reaches the manager without a level being bought
    // first.
    engine::Event<ICharacterUpgradeView*> buy, rewarded;
    engine::Event<ICharacterUpgradeView*>& onBuyButtonClick() override { return buy; }
    engine::Event<ICharacterUpgradeView*>& onRewardedButtonClick() override { return rewarded; }
    // As the staff row does: a free level, then a buy click unless at the last level.
    void GetFreeUpgrade() override {
        // A refused upgrade ends here without a click, so an item with no levels left spawns
        // nobody.
        if (!IdleInventory::UpgradeCharacterLevel(item, 0, CharacterLevelUpgradeType::Count, true)) return;
        auto record = IdleInventory::GetCharacterData(item);
        const auto* table = record->upgrades.Find(std::string(MemberName(CharacterLevelUpgradeType::Count)));
        // The level has already gone up when this is tested, so the upgrade that reaches the last
        // level stays silent: five free levels give four clicks.
        if (!table->IsMaxLevel()) buy.Raise(this);
    }
};

class FakeCanvas : public engine::Behaviour, public ICharacterUpgradeCanvas {
public:
    // Lets a test tell a single Init at start from a repeated one.
    int inits = 0;
    void Init() override { ++inits; }
};

class FakeSleepSound : public engine::Behaviour, public ISleepSoundManager {
public:
    AIManagerBrain* brain = nullptr;
    void SetAiManagerBrain(AIManagerBrain* b) override { brain = b; }
    void SetCafeUnlocked() override {}
};

class WorkerManagerTest : public CharacterTest {
protected:
    // These initialisers run in declaration order, after the CharacterTest base has been
    // constructed and before the constructor body below.
    std::shared_ptr<WorkerItem> factoryItem = MakeWorkerItem("worker", WorkerType::Factory, "FactoryWorker");
    std::shared_ptr<WorkerItem> cafeItem = MakeWorkerItem("cafeWorker", WorkerType::Cafe, "CafeWorker");
    std::shared_ptr<WorkerItem> managerItem = MakeManagerItem();
    engine::Transform* factorySpawn = engine::GameObject::Create("FactorySpawn")->transform();
    engine::Transform* cafeSpawn = engine::GameObject::Create("CafeSpawn")->transform();
    // Filled by MakeManager in item order: 0 is the factory row, 1 the cafe row, 2 the manager
    // row.
    std::vector<FakeView*> views;
    FakeCanvas* canvas = fakes->AddComponent<FakeCanvas>();
    FakeSleepSound* sleepSound = fakes->AddComponent<FakeSleepSound>();
    WorkerManager* manager = nullptr;

    WorkerManagerTest() {
        factorySpawn->SetPosition({5, 0, 5});
        cafeSpawn->SetPosition({-5, 0, -5});
        characters = {factoryItem, cafeItem, managerItem};
        MakeGameManager();
    }

    std::shared_ptr<WorkerItem> MakeWorkerItem(const std::string& id, WorkerType type, const std::string& name) {
        auto item = CountedItem(id);
        // A shared_ptr captured by the lambda would close a cycle from item to template to lambda
        // and back to the item, and none of them would be freed.
        std::weak_ptr<WorkerItem> weak = item;  // the item owns its template
        item->itemTemplate = engine::Prefab(name, [type, weak](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("worker", parent);
            // Kept inactive until the brain's type, item and room are filled in, so that
            // activation sees a complete worker.
            go->SetActive(false);
            go->AddComponent<Character>();
            auto* brain = go->AddComponent<AIWorkerEasyBrain>();
            brain->workerType = type;
            brain->characterItem = weak.lock();
            // Cafe workers get the Factory room too; workerType is what tells the two kinds apart
            // in Workers.
            brain->roomType = Game::Scripts::Managers::RoomType::Factory;
            go->SetActive(true);
            return go;
        });
        return item;
    }
    std::shared_ptr<WorkerItem> MakeManagerItem() {
        auto item = CountedItem("manager");
        std::weak_ptr<WorkerItem> weak = item;
        item->itemTemplate = engine::Prefab("Manager", [weak](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("manager", parent);
            go->AddComponent<AIManagerBrain>()->characterItem = weak.lock();
            return go;
        });
        return item;
    }
    // A five-level "Count" table.
    std::shared_ptr<WorkerItem> CountedItem(const std::string& id) {
        auto item = std::make_shared<WorkerItem>();
        item->id = id;
        item->cost.currency = money;
        CharacterLevelUpgrade table;
        // The number of entries caps the free grants: after five upgrades there is no level left
        // to give.
        for (int i = 0; i < 5; ++i) {
            ZorvStudio::ArcadeIdleSystem::Cost cost;
            cost.currency = money;
            cost.amount = 10;
            table.upgrades.push_back(std::make_shared<ZorvStudio::ArcadeIdleSystem::CharacterItemUpgrade>(cost, 1.0f));
        }
        item->upgradeDict.Set(CharacterLevelUpgradeType::Count, table);
        return item;
    }
    // Writes the level straight into the item's record, with no cost and no click. Call it before
    // MakeManager, since the restored hires are spawned when the manager starts.
    void SetSavedCount(const std::shared_ptr<WorkerItem>& item, int level) {
        auto record = IdleInventory::GetCharacterData(item);
        record->upgrades.Find(std::string(MemberName(CharacterLevelUpgradeType::Count)))->currentLevel = level;
    }
    // Starts from a default RemoteConfig and sets one field. It grants nothing by itself; a
    // running manager acts on the new amount when TryGetFreeWorkerFactory is called or
    // tutorialFinished is raised.
    void SetRemoteFreeWorkers(int amount) {
        RemoteConfigs::RemoteConfig configs;
        configs.freeFactoryWorkerAmount = amount;
        RemoteConfigs::RemoteConfigData::SetConfigs(configs);
    }
    // Changes the flag alone. Raising tutorialFinished is a separate step, which lets a test put
    // the manager's start before the end of the tutorial.
    void SetTutorialDone(bool done) { Game::Scripts::Managers::PersistManager::Instance()->SetIsTutorialDone(done); }

    // Builds the manager on an inactive object and activates it once its groups, views and canvas
    // are set. Callers still need a Step before they check what was spawned at start.
    WorkerManager* MakeManager() {
        engine::GameObject* go = engine::GameObject::Create("WorkerManager");
        go->SetActive(false);
        manager = go->AddComponent<WorkerManager>();
        WorkerManager::WorkerAreaGroup group;
        // Pizza is the one level with a group, which the failed Donut lookup in LookupsAndChefs
        // depends on.
        group.gameAreaLevel = GameAreaLevel::Pizza;
        group.workerGroups = {{factoryItem, factorySpawn}, {cafeItem, cafeSpawn}, {managerItem, factorySpawn}};
        for (AreaType type : {AreaType::Room1Left, AreaType::Room1Right, AreaType::Room2}) {
            auto* area = engine::GameObject::Create("Area")->AddComponent<AreaController>();
            area->areaType = type;
            group.areaControllers.emplace_back(area);
        }
        manager->workerAreaGroups = {group};
        manager->characterUpgradeCanvas = canvas;
        manager->sleepSoundManager = sleepSound;
        // One view per item, in the same order as the worker groups above.
        for (auto& item : {factoryItem, cafeItem, managerItem}) {
            auto* view = fakes->AddComponent<FakeView>();
            view->item = item;
            views.push_back(view);
            manager->characterUpgradeViews.emplace_back(view);
        }
        go->SetActive(true);
        return manager;
    }
    // Searches the scene rather than the manager's own lists, so it shows what was really spawned.
    // The search order is kept, and SavedHiresComeBackAtStart reads index i as the i-th worker
    // spawned.
    std::vector<AIWorkerEasyBrain*> Workers(WorkerType type) {
        std::vector<AIWorkerEasyBrain*> found;
        for (auto* w : engine::FindObjectsOfType<AIWorkerEasyBrain>())
            if (w->workerType == type) found.push_back(w);
        return found;
    }
    // The default of -1 separates a count that was never saved from a saved 0.
    int SavedFreeCount() { return engine::SaveSystem::Store().Load<int>("Factory_free_worker_count", -1); }
};

TEST_F(WorkerManagerTest, SavedHiresComeBackAtStart) {
    MakeWallet();
    SetSavedCount(factoryItem, 3);
    SetSavedCount(cafeItem, 1);
    SetSavedCount(managerItem, 1);
    MakeManager();
    Step();
    auto factory = Workers(WorkerType::Factory);
    ASSERT_EQ(factory.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Workers of one row stand one unit apart along x from the spawn point: for i = 2 the
        // expected place is (7, 0, 5).
        EXPECT_NEAR(engine::Vector3::Distance(factory[i]->transform()->position(), {5.0f + i, 0, 5}), 0.0f, 1e-4f) << i;
        // Areas alternate between the two sides of Room1: Left, Right, Left for the three workers.
        EXPECT_EQ(factory[i]->areaType, i % 2 == 0 ? AreaType::Room1Left : AreaType::Room1Right) << i;
        EXPECT_EQ(factory[i]->transform()->parent(), factorySpawn);
    }
    auto cafe = Workers(WorkerType::Cafe);
    ASSERT_EQ(cafe.size(), 1u);
    EXPECT_EQ(cafe[0]->transform()->parent(), cafeSpawn);
    ASSERT_NE(manager->aiManagerBrain.Get(), nullptr);
    EXPECT_EQ(sleepSound->brain, manager->aiManagerBrain.Get());
    EXPECT_EQ(canvas->inits, 1);
    // The area controller is checked a step later than areaType, after the spawned brains have had
    // another update.
    Step();
    EXPECT_EQ(factory[0]->areaController.Get(), manager->GetArea(AreaType::Room1Left, GameAreaLevel::Pizza));
}

TEST_F(WorkerManagerTest, EachHireClickSpawnsOneOfItsRow) {
    MakeWallet();
    MakeManager();
    Step();
    // Bought and rewarded clicks have the same effect, one spawn each, so the factory row ends
    // with two workers.
    views[0]->buy.Raise(views[0]);
    views[0]->rewarded.Raise(views[0]);
    views[1]->buy.Raise(views[1]);
    views[2]->rewarded.Raise(views[2]);
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 2u);
    EXPECT_EQ(Workers(WorkerType::Cafe).size(), 1u);
    EXPECT_NE(manager->aiManagerBrain.Get(), nullptr);
    // Three worker brains exist by now, yet the expected count is 2: it matches the factory
    // workers and leaves out the cafe worker.
    EXPECT_EQ(manager->workerEasyCount(), 2);
}

TEST_F(WorkerManagerTest, FreeWorkersFollowTheRemoteAmount) {
    MakeWallet();
    SetTutorialDone(true);
    SetRemoteFreeWorkers(2);
    MakeManager();
    Step();
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 2u);
    EXPECT_EQ(SavedFreeCount(), 2);
    // The saved count is 2, so an amount of 3 owes one more worker, not three.
    SetRemoteFreeWorkers(3);
    manager->TryGetFreeWorkerFactory();
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 3u);
    EXPECT_EQ(SavedFreeCount(), 3);
    // An amount below the saved count of 3 neither removes workers nor lowers the saved number.
    SetRemoteFreeWorkers(1);
    manager->TryGetFreeWorkerFactory();
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 3u);
    EXPECT_EQ(SavedFreeCount(), 3);
    // A huge amount grants no more than the table's remaining levels (the last raises no click).
    SetRemoteFreeWorkers(1000000);
    manager->TryGetFreeWorkerFactory();
    // Three levels are used up, so two remain: the fourth upgrade clicks and spawns, the fifth
    // reaches the last level silently, and later attempts are refused.
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 4u);
    // What is saved is the remote amount handled so far, not the number of workers standing in the
    // scene.
    EXPECT_EQ(SavedFreeCount(), 1000000);
}

TEST_F(WorkerManagerTest, FreeWorkersWaitForTheEndOfTheTutorial) {
    MakeWallet();
    SetTutorialDone(false);
    SetRemoteFreeWorkers(2);
    MakeManager();
    Step();
    EXPECT_TRUE(Workers(WorkerType::Factory).empty());
    // Nothing may be saved while the tutorial runs, or the grant after it would come out too
    // small.
    EXPECT_EQ(SavedFreeCount(), -1);
    SetTutorialDone(true);
    onboarding->tutorialFinished.Raise();
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 2u);
    EXPECT_EQ(SavedFreeCount(), 2);
    // Disabled, it no longer listens.
    manager->SetEnabled(false);
    // With 2 saved and 3 offered, a listening manager would hire one more, so an unchanged count
    // proves that it has detached.
    SetRemoteFreeWorkers(3);
    onboarding->tutorialFinished.Raise();
    EXPECT_EQ(Workers(WorkerType::Factory).size(), 2u);
}

TEST_F(WorkerManagerTest, LookupsAndChefs) {
    MakeWallet();
    MakeManager();
    Step();
    // A level without a group gives null and a log entry naming the level by its number.
    EXPECT_EQ(manager->GetArea(AreaType::Room2, GameAreaLevel::Donut), nullptr);
    EXPECT_TRUE(log.Contains("no worker area group for level 1"));
    // Registered once however often it is added.
    auto* output = engine::GameObject::Create("Out")->AddComponent<ZorvStudio::ArcadeIdleSystem::OutputStorage>();
    manager->AddTargetToArea(output, AreaType::Room1Left, GameAreaLevel::Pizza);
    manager->AddTargetToArea(output, AreaType::Room1Left, GameAreaLevel::Pizza);
    // A null target is ignored, so the size below stays at 1.
    manager->AddTargetToArea(nullptr, AreaType::Room1Left, GameAreaLevel::Pizza);
    EXPECT_EQ(manager->GetArea(AreaType::Room1Left, GameAreaLevel::Pizza)->pizzaOutputs.all.size(), 1u);
    engine::Transform* a = engine::GameObject::Create("ChefA")->transform();
    engine::Transform* b = engine::GameObject::Create("ChefB")->transform();
    manager->AddChef(a);
    manager->AddChef(b);
    // Chefs, unlike area targets, may be listed twice: the list is now A, B, A. RemoveChef drops
    // the first match and keeps the order of the rest, which leaves B, A.
    manager->AddChef(a);
    manager->RemoveChef(a);
    ASSERT_EQ(manager->chefTransforms.size(), 2u);
    EXPECT_EQ(manager->chefTransforms[0].Get(), b);
    EXPECT_EQ(manager->chefTransforms[1].Get(), a);
}

}  // namespace
}  // namespace character_testing
