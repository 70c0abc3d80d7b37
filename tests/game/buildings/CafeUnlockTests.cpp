// The café unlock: the start path of a bought café, and the purchase with its scale-in,
// particles, customers, camera tour, snoring flag and the arrows of the first entry.
#include <algorithm>

#include "framework/core/events/VoidEventListener.h"
#include "game/buildings/cafe/CafeUnlocker.h"
#include "game/characters/player/GameAreaLevelReference.h"
#include "game/state/saved/PersistManager.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

class FakeCafeManager : public engine::Behaviour, public ICafeCustomerManager {
public:
    Journal* journal = nullptr;
    // Counters beside the journal: they survive when a test clears it, and so catch a second start
    // of the customers.
    int inits = 0, unlockedEvents = 0;
    void SetReceptionState(bool) override {}
    void Init() override {
        ++inits;
        journal->push_back("customers start");
    }
    void CafeUnlockedEvent() override {
        ++unlockedEvents;
        journal->push_back("queue tutorial again");
    }
};

class FakeSleep : public engine::Behaviour, public ISleepSoundManager {
public:
    Journal* journal = nullptr;
    void SetAiManagerBrain(AIManagerBrain*) override {}
    // Journalled so that the purchase test can check it comes after the camera tour has been
    // started.
    void SetCafeUnlocked() override { journal->push_back("snoring: café open"); }
};

// "café door" without the door: the café building (price 100), an unlocker with enable groups at
// delays 0 and 0.5 (each with a particle system) and one disable group, its unlock event heard.
class CafeUnlockTest : public BuildingTest {
protected:
    Parts cafe;
    CafeUnlocker* unlocker = nullptr;
    FakeCafeManager* manager = nullptr;
    engine::Transform* models[2] = {};
    engine::ParticleSystem* particles[2] = {};
    engine::Transform* lockedLook = nullptr;
    engine::Transform* arrowTarget = nullptr;

    bool Flag() { return Managers::PersistManager::Instance()->isCafeUnlocked(); }

    void Make() {
        // A test that needs saved state creates the world and the building itself beforehand; Make
        // then keeps them and adds the unlocker alone.
        if (!cafe.root) {
            MakeWorld();
            cafe = MakeBuilding("cafe", MakeItem("Cafe", 100, {}), false);
            cafe.building->isAvailable = true;
        }
        engine::GameObject* go = engine::GameObject::Create("CafeUnlocker");
        // Held inactive until everything is wired, since the unlocker chooses between the open and
        // the locked look as it starts.
        go->SetActive(false);
        unlocker = go->AddComponent<CafeUnlocker>();
        unlocker->building = cafe.building;
        manager = go->AddComponent<FakeCafeManager>();
        manager->journal = &journal;
        unlocker->cafeCustomerManager.Set(manager);
        auto* sleep = go->AddComponent<FakeSleep>();
        sleep->journal = &journal;
        unlocker->sleepSoundManager.Set(sleep);
        arrowTarget = engine::GameObject::Create("Café arrows")->transform();
        unlocker->cafePlayerArrowTransform = arrowTarget;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* model = engine::GameObject::Create("Group " + std::to_string(i));
            // Neither this 2 nor the 3 of the effect's parent is 1, so a model returned to its own
            // scale and particles reset to scale 1 can be told from values left at the default.
            model->transform()->SetLocalScale({2, 2, 2});
            engine::GameObject* fx = engine::GameObject::Create("FX " + std::to_string(i));
            fx->transform()->SetLocalScale({3, 3, 3});
            particles[i] =
                engine::GameObject::Create("Sparks", fx->transform())->AddComponent<engine::ParticleSystem>();
            // The object is already active when the component is added, so the system may have
            // begun playing before this is set; the Stop below ends that and clears its particles.
            particles[i]->main.playOnAwake = false;
            // A looping system keeps playing once started, so isPlaying can be checked many frames
            // later.
            particles[i]->main.loop = true;
            particles[i]->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
            models[i] = model->transform();
            // The delays are 0.5 × 0 = 0 s and 0.5 × 1 = 0.5 s.
            unlocker->enableGroups.push_back({model->transform(), {particles[i]}, 0.5f * i});
        }
        lockedLook = engine::GameObject::Create("Locked look")->transform();
        unlocker->disableGroups.push_back({lockedLook, {}, 0.0f});
        unlocker->unlockEvent = std::make_shared<ZorvStudio::VoidEvent>();
        auto* listener = go->AddComponent<ZorvStudio::VoidEventListener>();
        listener->gameEvent = unlocker->unlockEvent;
        listener->eventResponse.Attach(go, [this](ZorvStudio::Void) {
            // The flag is read at the moment the event arrives, so the entry records whether
            // saving came before the event.
            journal.push_back(std::string("unlock event, flag ") + (Flag() ? "saved" : "not saved"));
        });
        // Attached through the RoomUnlocker base, whose OnRoomUnlocked is how a purchase reaches
        // the unlocker.
        cafe.building->onUnlocked.Attach(static_cast<RoomUnlocker*>(unlocker), &RoomUnlocker::OnRoomUnlocked);
        // The building starts before the unlocker, which looks at the building's state in its own
        // start.
        cafe.root->SetActive(true);
        go->SetActive(true);
        Step();
    }
    // Called a single frame after the start: models already at their full scale of 2 mean that no
    // scale-in was begun.
    void ExpectOpenWithoutTweens() {
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(models[i]->gameObject()->activeSelf());
            EXPECT_EQ(models[i]->localScale(), engine::Vector3(2, 2, 2));
            EXPECT_TRUE(particles[i]->isPlaying());
        }
        EXPECT_FALSE(lockedLook->gameObject()->activeSelf());
        EXPECT_EQ(manager->inits, 1);
    }
};

TEST_F(CafeUnlockTest, TheSavedFlagAloneOpensTheCafeAtStart) {
    MakeWorld();
    Managers::PersistManager::Instance()->SetIsCafeUnlocked(true);
    // Built with no saved record, so the building itself is still locked and the flag alone has to
    // open the café.
    cafe = MakeBuilding("cafe", MakeItem("Cafe", 100, {}), false);
    Make();
    ExpectOpenWithoutTweens();
    // A second later nothing has changed: no late tween touches the models and the customers are
    // not started again.
    Step(60);
    EXPECT_EQ(models[1]->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(manager->inits, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "tour 0"), 0) << "no tour at load";
}

TEST_F(CafeUnlockTest, TheUnlockedBuildingAloneOpensTheCafeAtStart) {
    MakeWorld();
    auto item = MakeItem("Cafe", 100, {});
    // The record has to exist before MakeBuilding, so that the building comes up already unlocked.
    SaveBefore("cafe", Record(true, true, item));
    cafe = MakeBuilding("cafe", item, false);
    Make();
    // Opening from the building's state at load does not write the flag.
    EXPECT_FALSE(Flag());
    ExpectOpenWithoutTweens();
}

TEST_F(CafeUnlockTest, NeitherShowsTheLockedLook) {
    // Here the building is available but not bought, and that is not enough to open the café.
    Make();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(models[i]->gameObject()->activeSelf());
        EXPECT_FALSE(particles[i]->isPlaying());
    }
    EXPECT_TRUE(lockedLook->gameObject()->activeSelf());
    EXPECT_EQ(manager->inits, 0);
}

TEST_F(CafeUnlockTest, ThePurchaseSavesFirstThenScalesInStartsAndToursTheCafe) {
    Make();
    // Drops the entries from the start, so the indexes below count from the purchase.
    journal.clear();
    cafe.building->UnlockBuilding(true);
    // Stops the test if entries are missing, since the next lines index the journal.
    ASSERT_GE(journal.size(), 5u);
    EXPECT_EQ(journal[0], "unlock event, flag saved");
    EXPECT_EQ(journal[1], "customers start");
    EXPECT_EQ(journal[2], "queue tutorial again");
    EXPECT_EQ(journal[3], "tour 0");
    EXPECT_EQ(journal[4], "snoring: café open");
    EXPECT_FALSE(lockedLook->gameObject()->activeSelf());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(models[i]->gameObject()->activeSelf());
        // Already at zero within the purchase call, so the models do not flash at full size before
        // their scale-in.
        EXPECT_EQ(models[i]->localScale(), engine::Vector3::zero);
    }
    // Group 0: particles at once (0 − 0.1 is negative), reparented at scale 1; scale-in over 0.7 s.
    EXPECT_TRUE(particles[0]->isPlaying());
    EXPECT_EQ(particles[0]->transform()->parent(), unlocker->transform());
    // The effect's old parent had a scale of 3; the reset keeps the particles from carrying it
    // over.
    EXPECT_EQ(particles[0]->transform()->localScale(), engine::Vector3::one);
    EXPECT_FALSE(particles[1]->isPlaying());
    Step(21);  // 0.35 s
    EXPECT_GT(models[0]->localScale().x, 0.0f);
    EXPECT_LT(models[0]->localScale().x, 2.0f);
    Step(2);  // 0.383 s
    EXPECT_FALSE(particles[1]->isPlaying());
    Step(2);  // 0.417 s: group 1's particles at 0.5 − 0.1
    EXPECT_TRUE(particles[1]->isPlaying());
    EXPECT_EQ(models[1]->localScale(), engine::Vector3::zero) << "group 1 waits out its 0.5 s";
    Step(18);  // 0.717 s
    // 43 frames, about 0.72 s: group 0 has finished its 0.7 s, while group 1, which began at 0.5
    // s, is partway.
    EXPECT_EQ(models[0]->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_GT(models[1]->localScale().x, 0.0f);
    Step(30);  // 1.217 s
    // Group 1 ends at 0.5 + 0.7 = 1.2 s, just before this frame.
    EXPECT_EQ(models[1]->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_EQ(manager->inits, 1);
    EXPECT_EQ(manager->unlockedEvents, 1);

    // The first entry into the café afterwards points the arrows; later ones do nothing.
    playerRefs->areaRefDic[GameAreaLevel::Pizza] = std::make_shared<GameAreaLevelReference>();
    auto* game = Managers::GameManager::Instance();
    // Going to the factory first makes each move to the café a real entry; the second round trip
    // shows that the arrows are pointed just once.
    game->SetCurrentRoom(Managers::RoomType::Factory, GameAreaLevel::Pizza);
    game->SetCurrentRoom(Managers::RoomType::Cafe, GameAreaLevel::Pizza);
    game->SetCurrentRoom(Managers::RoomType::Factory, GameAreaLevel::Pizza);
    game->SetCurrentRoom(Managers::RoomType::Cafe, GameAreaLevel::Pizza);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "arrows player zone Café arrows"), 1);
}

}  // namespace
}  // namespace building_testing
