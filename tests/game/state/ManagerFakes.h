/*
 * Writes calls to several managers as text lines into one journal, so a test can compare their
 * order across managers as a single list. ManagerTest builds the engine, adds the fakes to one
 * object and puts them in ManagerSeams, where the managers under test find them; the splash is
 * left for the test to pass on. Frame then advances time in fixed steps, and JournalEvent and Note
 * bring event raises into the same journal.
 */
#pragma once
// Recording stand-ins for the higher-layer managers the game managers call, and a fixture
// that registers them on a fresh engine over a fresh folder.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Waits.h"
#include "framework/core/events/IGameEventListener.h"
#include "framework/core/events/VoidEvent.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/managers/AreaLevelRecord.h"
#include "game/state/managers/IJoystickHand.h"
#include "game/state/managers/IPlayerRefs.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeReadinessCounter.h"

namespace manager_testing {

using namespace Game::Scripts::Managers;
using ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
using Journal = std::vector<std::string>;

// Waits convert directly to steps: Frame(30) advances half a second.
constexpr float kFrame = 1.0f / 60.0f;

// A null journal drops the line, so a fake can also be added outside the fixture without recording
// anything.
struct JournalWriter {
    Journal* journal = nullptr;
    void Write(const std::string& line) const {
        if (journal) journal->push_back(line);
    }
};

using FakeSplash = game_testing::FakeReadinessCounter;

class FakeAds : public engine::Behaviour, public IAdsManager, public JournalWriter {
public:
    // Holds the addresses passed to Init in call order, without owning them.
    std::vector<engine::Behaviour*> inits;
    void Init(engine::Behaviour& mediation) override {
        inits.push_back(&mediation);
        Write("ads init");
    }
};

class FakeAnalytics : public engine::Behaviour, public IAnalyticsManager, public JournalWriter {
public:
    void OnClickRestartButton() override { Write("restart_button_clicked"); }
};

class FakeMenu : public engine::Behaviour, public IMenuManager, public JournalWriter {
public:
    std::function<std::string()> probe;  // appended to the line, to see the state at the call
    void SetActiveCanvases(bool state) override {
        // The probe runs during the call, so it sees the state before the caller's next step.
        // Calling an empty std::function would throw, hence the check.
        Write(std::string(state ? "menu canvases on" : "menu canvases off") + (probe ? probe() : ""));
    }
    void ShakeMoney() override { Write("shake money"); }
};

class FakeRewards : public engine::Behaviour, public IRewardManager, public JournalWriter {
public:
    void SetRewardsWorking(bool state) override { Write(state ? "rewards working" : "rewards stopped"); }
    void DisableVehicleItem() override { Write("vehicle offer disabled"); }
};

// Areas with no entry give null. A returned pointer refers to the map's own record, so writes
// through it stick, and adding other areas does not move it.
class FakePlayerRefs : public engine::Behaviour, public IPlayerRefs, public JournalWriter {
public:
    std::map<GameAreaLevel, AreaLevelRecord> areaRefDic;
    AreaLevelRecord* FindAreaRef(GameAreaLevel area) override {
        auto it = areaRefDic.find(area);
        return it == areaRefDic.end() ? nullptr : &it->second;
    }
    void SetMovementActive(bool state) override { Write(state ? "movement on" : "movement off"); }

    // Adding an area twice overwrites the record in place, so earlier pointers to it then see the
    // new values.
    void AddArea(GameAreaLevel area, RoomType last) { areaRefDic[area] = AreaLevelRecord{area, last}; }
    engine::CameraBrain* MainBrain() override { return nullptr; }
};

class FakeHand : public engine::Behaviour, public IJoystickHand {
public:
    // Keeps just the latest state; these calls do not go to the journal.
    bool shown = false;
    void EnableHand(bool state) override { shown = state; }
};

// Writes a line each time the event asset it listens to is raised.
class EventLine : public ZorvStudio::IGameEventListener<ZorvStudio::Void>, public JournalWriter {
public:
    std::string line;
    void OnEventRaised(const ZorvStudio::Void&) override { Write(line); }
};

// Loads and unloads through the engine's scenes, as the start-up loader does.
class FakeSceneLoader : public engine::MonoBehaviour, public ISceneLoader, public JournalWriter {
public:
    // The name is taken by value because the coroutine outlives the call and needs its own copy.
    // The request is written before the check, so asking for a scene that is already loaded leaves
    // a line even though nothing loads.
    engine::Routine LoadSceneRoutine(std::string sceneName, engine::LoadSceneMode mode, bool allow) override {
        Write("load " + sceneName);
        if (engine::SceneManager::GetSceneByName(sceneName).isLoaded()) co_return;
        auto op = engine::SceneManager::LoadSceneAsync(sceneName, mode);
        op->allowSceneActivation = allow;
        co_await op;
    }
    engine::Routine UnloadSceneRoutine(std::string sceneName) override {
        Write("unload " + sceneName);
        // As with loading, the line is already written when the scene turns out not to be loaded.
        if (!engine::SceneManager::GetSceneByName(sceneName).isLoaded()) co_return;
        co_await engine::SceneManager::UnloadSceneAsync(sceneName);
    }
    void UnloadSceneAsync(const std::string& sceneName) override {
        // Here the check comes first, so a scene that is not loaded leaves no line. Otherwise the
        // line comes from the routine, which runs on past this call.
        if (engine::SceneManager::GetSceneByName(sceneName).isLoaded()) StartCoroutine(UnloadSceneRoutine(sceneName));
    }
    void SetSceneActive(const std::string& sceneName) override {
        engine::Scene scene = engine::SceneManager::GetSceneByName(sceneName);
        // An unknown name is ignored and the active scene stays as it was.
        if (scene.IsValid()) engine::SceneManager::SetActiveScene(scene);
    }
};

// A fresh engine and folder with every fake registered on one object; the journal outlives the engine.
class ManagerTest : public ::testing::Test {
protected:
    Journal journal;
    std::vector<std::unique_ptr<EventLine>> _eventLines;  // listeners outlive the engine too
    engine::testing::TempFolder folder;
    // Members are destroyed in reverse order, so the engine goes before the folder its files live
    // in. It must also come before the objects below, which are created in it.
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    engine::GameObject* fakes = engine::GameObject::Create("Fakes");
    // These initializers run in declaration order, and Add uses both the journal and the object
    // above, so those have to be declared first.
    FakeSplash* splash = Add<FakeSplash>();
    FakeAds* ads = Add<FakeAds>();
    FakeAnalytics* analytics = Add<FakeAnalytics>();
    FakeMenu* menu = Add<FakeMenu>();
    FakeRewards* rewards = Add<FakeRewards>();
    FakeSceneLoader* loader = Add<FakeSceneLoader>();

    ManagerTest() {
        // The splash fake has its own journal field and is not a JournalWriter, so Add does not
        // connect it.
        splash->journal = &journal;
        splash->line = [] { return std::string("splash report"); };
        ManagerSeams& seams = engine.GetSubsystem<ManagerSeams>();
        seams.adsManager = ads;
        seams.analyticsManager = analytics;
        seams.menuManager = menu;
        seams.rewardManager = rewards;
        seams.sceneLoader = loader;
    }

    template <typename T>
    T* Add() {
        T* added = fakes->AddComponent<T>();
        // The check is made at compile time, so fakes without a journal field can be added too.
        if constexpr (std::is_base_of_v<JournalWriter, T>) added->journal = &journal;
        return added;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // An event asset whose raises are written to the journal as the line.
    std::shared_ptr<ZorvStudio::VoidEvent> JournalEvent(const std::string& line) {
        auto event = std::make_shared<ZorvStudio::VoidEvent>();
        // The event gets a raw pointer to the listener. Storing it through unique_ptr keeps that
        // address valid when the vector grows.
        auto& listener = _eventLines.emplace_back(std::make_unique<EventLine>());
        listener->journal = &journal;
        listener->line = line;
        event->RegisterListener(listener.get());
        return event;
    }
    // Appends a line to the journal each time the event is raised.
    template <typename E>
    void Note(E& event, const std::string& line) {
        // The generic parameters accept whatever the event passes and ignore it. The lambda uses
        // the fixture's journal, so the fixture must outlive the event.
        event.Attach([this, line](auto&&...) { journal.push_back(line); });
    }
};

}  // namespace manager_testing
