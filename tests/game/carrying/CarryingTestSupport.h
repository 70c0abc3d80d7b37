#pragma once
// Shared pieces of the carrying tests: a fresh engine over a fresh folder with the player and
// worker layers named, a level whose player hub the test drives, and recording stand-ins for the
// characters, the onboarding and the buildings.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IOnboardingSteps.h"
#include "game/carrying/IPlayerHub.h"
#include "game/carrying/IProducer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/state/catalogue/CharacterItemEvent.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/saved/CharacterPersistData.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeOnboarding.h"
#include "tests/support/game/FakePlayerHub.h"
#include "tests/support/game/WalletFixture.h"

namespace carrying_testing {

using namespace ZorvStudio::ArcadeIdleSystem;
using engine::GameObject;
using engine::Vector3;
using Journal = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayerLayer = 8;
constexpr int kWorkerLayer = 9;

using game_testing::MakeCurrency;

class FakeCharacter : public engine::MonoBehaviour, public ICarryingCharacter {
public:
    CharacterType type = CharacterType::Player;
    engine::Ref<IdleStack> stack;
    bool stopped = true;
    int firedClears = 0;
    bool waitCompleted = true;
    bool carrying = false;
    std::shared_ptr<CharacterItem> item;
    std::shared_ptr<Data::CharacterPersistData> record;
    int recordLoads = 0;
    engine::Event<engine::Collider&> onZoneWait;

    CharacterType characterType() const override { return type; }
    IdleStack* idleStack() const override { return stack.Get(); }
    bool isCharacterStopped() const override { return stopped; }
    void ClearZoneWaitFired() override { ++firedClears; }
    engine::Event<engine::Collider&>* zoneWaitCompleted() override { return &onZoneWait; }
    bool IsZoneWaitCompleted() const override { return waitCompleted; }
    void SetCarrying(bool state) override { carrying = state; }
    std::shared_ptr<CharacterItem> brainCharacterItem() const override { return item; }
    std::shared_ptr<Data::CharacterPersistData> persistData() const override { return record; }
    void InitCharacterPersistData() override { ++recordLoads; }
};

// The player hub, and the same with its money settings (one fake; the names read as the tests use them).
using FakeHub = game_testing::FakePlayerHub;
using MoneyHub = game_testing::FakePlayerHub;

using RecordingOnboarding = game_testing::FakeOnboarding;

class RecordingProducer : public engine::Behaviour, public IProducer {
public:
    std::vector<std::pair<float, int>> calls;
    void GenerateResource(float duration, int amount) override { calls.emplace_back(duration, amount); }
    ResourceItem* SpawnResource() override { return nullptr; }
};

// A level without its start-up (music, menus, game manager), so only the player hub matters.
class QuietLevel : public Game::Scripts::Managers::Level {
public:
    void Start() override {}
};

// Runs the routines the tests start, as a character's stack would.
class Starter : public engine::MonoBehaviour {};

class CarryingTest : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    std::shared_ptr<Currency> pizza = MakeCurrency("pizza");
    std::shared_ptr<Currency> dough = MakeCurrency("dough");
    std::shared_ptr<Currency> drink = MakeCurrency("drink");
    std::shared_ptr<Currency> money = MakeCurrency("money");
    FakeHub* hub = nullptr;
    FakeCharacter* player = nullptr;
    Starter* starter = nullptr;

    CarryingTest() {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kWorkerLayer, "Worker");
        GameObject* layerObject = GameObject::Create("LayerManager");
        layerObject->SetActive(false);
        layerObject->AddComponent<Game::Scripts::Managers::LayerManager>()->myLayers = {
            {"Player"}, {"Worker"}, {"Motor"}};
        layerObject->SetActive(true);
        // The level manager finds the level; its own start-up (level record, splash) is not wanted.
        GameObject::Create("LevelManager")->AddComponent<Game::Scripts::Managers::LevelManager>()->SetEnabled(false);
        GameObject* levelObject = GameObject::Create("Level");
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<QuietLevel>();
        hub = levelObject->AddComponent<FakeHub>();
        player = MakeCharacter("Player", CharacterType::Player, kPlayerLayer);
        hub->player = player;
        level->playerRefs = hub;
        levelObject->SetActive(true);
        starter = GameObject::Create("Starter")->AddComponent<Starter>();
    }

    void Frame(int frames = 1) { engine.Run(frames, kFrame); }

    // The wallet, and the level's hub replaced by one with money settings and a money point. The
    // fixture's player (its stack gave it a body) is kept away from the money places.
    MoneyHub* UseMoneyHub() {
        MakeWallet();
        player->transform()->SetPosition(Vector3(100, 0, 0));
        auto* level = engine::FindObjectOfType<Game::Scripts::Managers::Level>();
        auto* money = level->gameObject()->AddComponent<MoneyHub>();
        money->point = GameObject::Create("money point")->transform();
        level->playerRefs = money;
        return money;
    }

    // The wallet with money as its money currency (no splash: its report is logged and skipped).
    IdleInventory* MakeWallet() {
        auto diamond = MakeCurrency("diamond"), ticket = MakeCurrency("ticket");
        return game_testing::MakeWallet({.money = money,
                                         .diamond = diamond,
                                         .ticket = ticket,
                                         .pizza = pizza,
                                         .currencies = {money, diamond, ticket, pizza, dough, drink}})
            .inventory;
    }

    FakeCharacter* MakeCharacter(const std::string& name, CharacterType type, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->AddComponent<engine::BoxCollider>();
        auto* character = go->AddComponent<FakeCharacter>();
        character->type = type;
        character->stack = go->AddComponent<IdleStack>();
        return character;
    }

    engine::Collider& ColliderOf(engine::Behaviour& b) { return *b.GetComponent<engine::Collider>(); }

    ResourceItem* MakeItem(const std::shared_ptr<Currency>& kind, const std::string& name = "item") {
        auto* item = GameObject::Create(name)->AddComponent<ResourceItem>();
        item->currency = kind;
        return item;
    }

    template <typename T>
    T* MakeStorage(const std::string& name, const std::shared_ptr<Currency>& kind, int capacity, int slotCount = 1) {
        GameObject* go = GameObject::Create(name);
        auto* storage = go->AddComponent<T>();
        storage->currency = kind;
        storage->capacity = capacity;
        for (int i = 0; i < slotCount; ++i) {
            GameObject* slot = GameObject::Create(name + " slot " + std::to_string(i), go->transform());
            slot->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0.0f, 0.0f));
            storage->slots.push_back(slot->transform());
        }
        return storage;
    }

    // Starts the add on the stand-in starter and says whether the storage took the item.
    template <typename S>
    bool Add(S& storage, ResourceItem* item, float duration = 0.25f) {
        bool took = false;
        starter->StartCoroutine(storage.AddItem(item, duration, &took));
        return took;
    }
};

}  // namespace carrying_testing
