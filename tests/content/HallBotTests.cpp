// A bot plays the whole pizza hall from a fresh save by stick and taps alone: the starting pile, the
// dough table, both sauce chefs, the hire, the level-ups, the manager from the staff screen and a
// ride on the belt, checking the level's invariants on every frame; a restart midway finds it all.
// The invariants themselves are shown to fire on small fixtures that break them.
#include <iostream>

#include "engine/navigation/NavMesh.h"
#include "game/buildings/Building.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/state/saved/PersistManager.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

using route::Level;
using route::TheMachine;
int Managers() { return static_cast<int>(engine::FindObjectsOfType<Game::Scripts::AIManagerBrain>().size()); }

struct Route {
    float pileEntered = -1, pile = -1, doughTable = -1, sauce1 = -1, hire = -1, sauce2 = -1, doughLevel = -1,
          machineLevel = -1, manager = -1, ride = -1;
    int money = -1;
    int tutorialCount = -1;
};

// From a fresh save to the machine's level-up.
Route PlayToTheLevelUps(const engine::testing::TempFolder& folder) {
    Route r;
    Boot boot(folder);
    EXPECT_TRUE(boot.RunUntilInLevel(600));
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
    Bot bot(*boot.engine, &boot.log);
    auto* launcher = engine::FindObjectOfType<ZorvStudio::ArcadeIdleSystem::MoneyLauncher>();
    if (!launcher) {
        ADD_FAILURE() << "no starting pile";
        return r;
    }
    bot.WalkTo(
        "StartMoney", [launcher] { return launcher->isDone(); }, 5.0f);
    r.pileEntered = bot.time();
    // The chef heads for the dough table at once; the pile pays on the way.
    bool paid = false;
    if (!bot.WalkTo(
            "DoughTableBuy",
            [&] {
                if (!paid && IdleInventory::TotalMoney() == 50) r.pile = bot.time(), paid = true;
                return Unlocked("DoughTable");
            },
            30.0f))
        return r;
    r.doughTable = bot.time();
    if (!route::Buy(bot, "SauceWorker1", 600.0f)) return r;
    auto* first = BuildingNamed("SauceWorker1")->GetComponentInChildren<Game::Scripts::Saucer>(true);
    bot.Wait([first] { return first->isSleeping; }, 5.0f);
    if (!bot.WalkTo(
            "SauceWorker1Chef", [first] { return !first->isSleeping; }, 20.0f))
        return r;
    r.sauce1 = bot.time();
    if (!route::Buy(bot, "WorkerHire", 600.0f)) return r;
    r.hire = bot.time();
    if (!route::Buy(bot, "SauceWorker2", 600.0f)) return r;
    r.sauce2 = bot.time();
    if (!route::LevelUp(bot, "DoughTable", "DoughTableUpgrade", 600.0f)) return r;
    r.doughLevel = bot.time();
    if (!route::LevelUp(bot, "PizzaMachine", "PizzaMachineUpgrade", 600.0f)) return r;
    r.machineLevel = bot.time();
    bot.Wait([] { return false; }, 0.5f);  // the records settle
    r.money = IdleInventory::TotalMoney();
    r.tutorialCount = Game::Scripts::OnBoarding::Instance()->tutorialCount();
    EXPECT_EQ(bot.fault(), "");
    return r;
}

// Over a loopback back-end, so the maker SDK's requests are answered.
class HallBot : public BootedGame {};

TEST_F(HallBot, TheHallIsPlayedFromAFreshSaveToTheManagerAndTheBeltAndResumesMidway) {
    const Route r = PlayToTheLevelUps(folder);
    std::cout << "[hall] pile " << r.pile - r.pileEntered << " s after walking in, dough table " << r.doughTable
              << " s, sauce chef 1 " << r.sauce1 << " s, hire " << r.hire << " s, sauce chef 2 " << r.sauce2
              << " s, dough table level 2 " << r.doughLevel << " s, machine level 2 " << r.machineLevel << " s\n";
    ASSERT_GT(r.machineLevel, 0.0f);
    // In order, and each in the time a player of the level takes: the chef trades only with what
    // its body touches. The pile lies on the chef's way to the dough table, whose zone's delay and
    // payment take most of its time; the rest waits on the line's pizzas, a dough every 1.5 s
    // (1.2 s at level 2) worth a coin and one more per awake sauce station.
    EXPECT_LE(r.pile - r.pileEntered, 1.0f + 1.5f / 60.0f);
    const std::vector<std::pair<float, float>> milestones = {{r.doughTable, 5.0f},   {r.sauce1, 40.0f},
                                                             {r.hire, 85.0f},        {r.sauce2, 120.0f},
                                                             {r.doughLevel, 150.0f}, {r.machineLevel, 210.0f}};
    for (size_t i = 0; i < milestones.size(); ++i) {
        EXPECT_LE(milestones[i].first, milestones[i].second) << "milestone " << i;
        if (i > 0) {
            EXPECT_GT(milestones[i].first, milestones[i - 1].first) << "milestone " << i;
        }
    }

    // The restart finds every purchase, level, the wallet and the tutorial as they were.
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    ASSERT_TRUE(again.RunUntilInLevel(600));
    again.Run(70);
    for (const char* name : {"DoughTable", "SauceWorker1", "WorkerHire", "SauceWorker2"})
        EXPECT_TRUE(Unlocked(name)) << name;
    EXPECT_EQ(Level("DoughTable"), 1);
    EXPECT_EQ(Level("PizzaMachine"), 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), r.money);
    EXPECT_EQ(Game::Scripts::OnBoarding::Instance()->tutorialCount(), r.tutorialCount);
    EXPECT_TRUE(Game::Scripts::Managers::PersistManager::Instance()->isTutorialDone());
    EXPECT_FALSE(Bot::Find("StartMoney"));
    EXPECT_EQ(TheMachine()->lineLengthIndex(), 2);
    EXPECT_EQ(Managers(), 0);

    // On to the manager, hired on the staff screen's own button, and a ride on the belt.
    Bot bot(*again.engine, &again.log);
    const float start = r.machineLevel;
    ASSERT_TRUE(route::Earn(bot, 250, 600.0f));
    ASSERT_TRUE(bot.WalkTo(
        "StaffZone",
        [] {
            engine::GameObject* content = Bot::FindPath("StaffCanvas/StaffPopup/Content");
            return content && content->activeInHierarchy();
        },
        30.0f));
    bot.Wait([] { return false; }, 0.7f);  // the popup's scale-in
    ASSERT_TRUE(bot.Tap("StaffCanvas/StaffPopup/Content/TabFACTORY"));
    bot.Wait([] { return false; }, 0.3f);
    ASSERT_TRUE(bot.Tap("StaffCanvas/StaffPopup/Content/RowsFACTORY/Row3/Buttons/Buy"));
    bot.Wait([] { return Managers() == 1; }, 1.0f);
    EXPECT_EQ(Managers(), 1);
    const float manager = start + bot.time();
    std::cout << "[hall] manager " << manager << " s\n";
    EXPECT_LE(manager, 300.0f);

    ASSERT_TRUE(bot.WalkTo(
        "DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f));
    ASSERT_TRUE(bot.WalkTo(
        "PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f));
    auto* ride = TheMachine()->playerTranslate.Get();
    EXPECT_TRUE(bot.WalkTo(
        "PizzaMachineLineRide", [ride] { return Bot::Find("Player")->parent() == ride->followerTransform.Get(); },
        20.0f))
        << "the chef never rode the belt";
    EXPECT_EQ(bot.fault(), "");
}

// ---- the invariants fire

class Invariant : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
};

TEST_F(Invariant, ANoteListedInTwoStoragesIsReported) {
    engine::GameObject* note = engine::GameObject::Create("Note");
    auto* item = note->AddComponent<ZorvStudio::ArcadeIdleSystem::ResourceItem>();
    auto* a = engine::GameObject::Create("A")->AddComponent<ZorvStudio::ArcadeIdleSystem::InputStorage>();
    Invariants invariants;
    a->items.emplace_back(item);
    EXPECT_EQ(invariants.Items(Bot::kFrame), "");
    a->items.emplace_back(item);
    EXPECT_EQ(invariants.Items(Bot::kFrame), "Note is in 2 places (A, A)");
    a->items.clear();
    // Listed nowhere: in the air a while, then lost.
    for (int i = 0; i < 150; ++i) EXPECT_EQ(invariants.Items(Bot::kFrame), "") << "frame " << i;
    EXPECT_NE(invariants.Items(1.0f).find("listed nowhere"), std::string::npos);
}

TEST_F(Invariant, AnAgentWalledInShortOfItsDestinationIsReported) {
    // Two floors with a gap between them: the agent walks to the edge of its own and stays there.
    ASSERT_TRUE(engine::NavMesh::Build({engine::NavMeshBuildSource::Box({0, -0.5f, 0}, {6, 1, 6}),
                                        engine::NavMeshBuildSource::Box({12, -0.5f, 0}, {6, 1, 6})}));
    auto agentAt = [](const char* name, engine::Vector3 at, engine::Vector3 to) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        agent->Warp(at);
        agent->SetStoppingDistance(0.2f);
        agent->SetDestination(to);
        return agent;
    };
    agentAt("Walled", {0, 0, 0}, {12, 0, 0});
    agentAt("Free", {0, 0, 2}, {2, 0, 2});
    Invariants invariants;
    std::string fault;
    int frame = 0;
    for (; frame < 900 && fault.empty(); ++frame) {
        engine.Step(Bot::kFrame);
        fault = invariants.Agents(Bot::kFrame);
    }
    EXPECT_EQ(fault.rfind("Walled has stood within", 0), 0u) << fault;
    EXPECT_GT(frame, 600);
}

}  // namespace
