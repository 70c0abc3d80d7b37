/*
 * Exercises GameManager with fake player references and fake advertisements, following its time
 * scale, its current and previous room and area, and the events it raises. Start builds the
 * manager, links it, attaches journal listeners and runs one frame, in which the manager does its
 * own start-up. The shared journal therefore begins with the advertisement start, and tests that
 * look at later events clear it first. Room and area changes go through the hub's area records,
 * which remember the room last visited in an area.
 */
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/state/managers/GameManager.h"
#include "tests/game/state/ManagerFakes.h"

using namespace manager_testing;

namespace {

class GameManagerTest : public ManagerTest {
protected:
    FakePlayerRefs* hub = Add<FakePlayerRefs>();
    GameManager* gm = nullptr;

    // The links are set between adding the component and the first frame, because the manager
    // reads them when that frame starts it. onAdWatch gets no listener here, which lets a test
    // call OnAdWatched with nobody attached.
    void Start(bool linkMediation = true) {
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        if (linkMediation) gm->appLovinMaxManager = fakes->AddComponent<engine::Behaviour>();
        gm->playerRefs = hub;
        Note(gm->onRoomChanged, "onRoomChanged");
        Note(gm->onAreaLevelChanged, "onAreaLevelChanged");
        Note(gm->onAdEnd, "onAdEnd");
        Frame();
    }
};

TEST_F(GameManagerTest, StartAppliesSettingsAndStartsTheAdvertisementsOnce) {
    // Set before Start because the manager takes the scale it finds as its default; resuming later
    // returns to this 0.5, not to 1.
    engine::Time::SetTimeScale(0.5f);
    Start();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::TweenManager::Get().tweenCapacity(), 2000);
    EXPECT_EQ(engine::TweenManager::Get().sequenceCapacity(), 1000);
    EXPECT_FLOAT_EQ(gm->DefaultTimeScale(), 0.5f);
    ASSERT_EQ(ads->inits.size(), 1u);
    EXPECT_EQ(ads->inits[0], gm->appLovinMaxManager.Get());
    // Further frames must not start the advertisements again.
    Frame(3);
    EXPECT_EQ(ads->inits.size(), 1u);
}

TEST_F(GameManagerTest, StartWithoutMediationManagerLogsAndSkipsTheAdvertisements) {
    engine::LogCapture log;
    Start(false);
    EXPECT_TRUE(ads->inits.empty());
    EXPECT_TRUE(log.Contains("appLovinMaxManager"));
}

TEST_F(GameManagerTest, TimeScaleAroundAdvertisementsAndPauses) {
    engine::Time::SetTimeScale(0.5f);
    Start();
    gm->OnAdStarted();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gm->OnAdEnded();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // "ads init" comes from Start. OnAdStarted stops time but adds no entry of its own.
    EXPECT_EQ(journal, (Journal{"ads init", "onAdEnd"}));

    gm->PauseGame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    gm->OnAdEnded();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "any resume restores the default";
    gm->PauseGame();
    gm->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);

    journal.clear();
    gm->OnAdWatched();  // nobody listens to onAdWatch
    EXPECT_TRUE(journal.empty());
    gm->onAdWatch.Attach([this] { journal.push_back("onAdWatch"); });
    gm->OnAdWatched();
    EXPECT_EQ(journal, (Journal{"onAdWatch"}));
}

TEST_F(GameManagerTest, SameRoomRaisesNothingAndLeavesTheRecord) {
    hub->AddArea(GameAreaLevel::Pizza, RoomType::Cafe);
    Start();
    journal.clear();
    // The manager starts in Factory, so this asks for the room it is already in. The call ends
    // before the record is written, which is why Cafe survives there.
    gm->SetCurrentRoom(RoomType::Factory, GameAreaLevel::Pizza);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(hub->areaRefDic[GameAreaLevel::Pizza].lastVisitedRoomType, RoomType::Cafe);
}

TEST_F(GameManagerTest, NewRoomUpdatesRoomsAndRecordBeforeTheEvent) {
    hub->AddArea(GameAreaLevel::Pizza, RoomType::Factory);
    Start();
    journal.clear();
    // The values are read inside the event, so they show what a listener sees: both rooms and the
    // area record are already updated. Cafe is 1, hence current=1 and record=1, and previous=0 is
    // the Factory just left. This listener was attached after the one from Start, so its entry
    // comes second.
    gm->onRoomChanged.Attach([this] {
        journal.push_back("seen previous=" + std::to_string(static_cast<int>(gm->previousRoom)) +
                          " current=" + std::to_string(static_cast<int>(gm->currentRoom)) + " record=" +
                          std::to_string(static_cast<int>(hub->areaRefDic[GameAreaLevel::Pizza].lastVisitedRoomType)));
    });
    gm->SetCurrentRoom(RoomType::Cafe, GameAreaLevel::Pizza);
    EXPECT_EQ(journal, (Journal{"onRoomChanged", "seen previous=0 current=1 record=1"}));
}

TEST_F(GameManagerTest, AreaChangeReturnsToTheRoomLastVisitedThere) {
    struct Case {
        RoomType lastInDonut;
        Journal events;
    };
    // Moving to Donut also moves to the room last visited there. From Factory to Cafe raises the
    // room event and then the area event; if the last room was Factory too, just the area event
    // remains.
    const Case cases[] = {
        {RoomType::Cafe, {"onRoomChanged", "onAreaLevelChanged"}},
        {RoomType::Factory, {"onAreaLevelChanged"}},
    };
    for (const Case& c : cases) {
        hub->areaRefDic.clear();
        hub->AddArea(GameAreaLevel::Pizza, RoomType::Factory);
        hub->AddArea(GameAreaLevel::Donut, c.lastInDonut);
        // The manager is created in the first round and reused afterwards, so the fields are then
        // reset by plain assignment, which raises no events.
        if (!gm) Start();
        gm->currentAreaLevel = GameAreaLevel::Pizza;
        gm->currentRoom = RoomType::Factory;
        journal.clear();
        gm->SetCurrentAreaLevel(GameAreaLevel::Donut);
        EXPECT_EQ(journal, c.events);
        EXPECT_EQ(gm->previousAreaLevel, GameAreaLevel::Pizza);
        EXPECT_EQ(gm->currentAreaLevel, GameAreaLevel::Donut);
        EXPECT_EQ(gm->currentRoom, c.lastInDonut);
        // Compared by address: the manager hands out the hub's own entry, so a change made through
        // it is seen in the hub.
        EXPECT_EQ(gm->areaLevelRef(), &hub->areaRefDic[GameAreaLevel::Donut]);
        journal.clear();
        gm->SetCurrentAreaLevel(GameAreaLevel::Donut);
        EXPECT_TRUE(journal.empty()) << "the same area changes nothing";
    }
}

TEST_F(GameManagerTest, MissingHubOrAreaEntryIsLoggedAndChangesNothing) {
    hub->AddArea(GameAreaLevel::Pizza, RoomType::Factory);
    Start();
    journal.clear();
    engine::LogCapture log;
    gm->SetCurrentAreaLevel(GameAreaLevel::Donut);
    EXPECT_EQ(gm->currentAreaLevel, GameAreaLevel::Pizza);
    EXPECT_TRUE(log.Contains("areaRefDic"));
    // Cafe differs from the current Factory, so the call gets past the same-room check and stops
    // at the missing Donut entry, before either room changes.
    gm->SetCurrentRoom(RoomType::Cafe, GameAreaLevel::Donut);
    EXPECT_EQ(gm->currentRoom, RoomType::Factory);

    gm->playerRefs = nullptr;
    gm->SetCurrentRoom(RoomType::Cafe, GameAreaLevel::Pizza);
    EXPECT_EQ(gm->currentRoom, RoomType::Factory);
    EXPECT_TRUE(log.Contains("playerRefs"));
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameManagerTest, RoomAsEventCategory) {
    Start();
    gm->currentRoom = RoomType::Factory;
    EXPECT_EQ(gm->GetCurrentRoomAsEventCategory(), EventCategory::Factory);
    gm->currentRoom = RoomType::Cafe;
    EXPECT_EQ(gm->GetCurrentRoomAsEventCategory(), EventCategory::Cafe);
    // These two rooms have no event category, and the call throws instead of falling back to one.
    for (RoomType room : {RoomType::DFactory, RoomType::DCafe}) {
        gm->currentRoom = room;
        EXPECT_THROW(gm->GetCurrentRoomAsEventCategory(), std::out_of_range);
    }
}

TEST_F(GameManagerTest, RoomEnterAndExitTakeOnlyRoomValues) {
    Start();
    gm->OnRoomEnter(RoomType::Cafe);
    gm->OnRoomExit(RoomType::DCafe);
    // A string and a plain integer compile as arguments but are not room values, so they are
    // ignored and both rooms keep what the two calls above gave them.
    gm->OnRoomEnter(std::string("Cafe"));
    gm->OnRoomExit(3);
    EXPECT_EQ(gm->currentRoom, RoomType::Cafe);
    EXPECT_EQ(gm->previousRoom, RoomType::DCafe);
    // The single entry is "ads init" from Start.
    EXPECT_TRUE(journal.size() == 1u) << "no event";
}

}  // namespace
