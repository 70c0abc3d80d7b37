/*
 * Common base for the staff tests. The member order of StaffTest builds the save folder, then the
 * engine, then currency and characters; MakeWorld, called from a derived constructor, adds the
 * services and the wallet. From there SetMoney goes through the wallet's normal calls, while
 * SetLevel writes straight into its tables. MakeRow assembles an inactive row, activates it and
 * steps one frame, after which its buttons can be clicked.
 */
#pragma once
// A fresh engine with the wallet (money and two characters with upgrade tables), the saved
// preferences, the game manager and an advertisement service the test answers, and builders
// for staff-screen rows, tabs and viewports made in code.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/Popup.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/shell/staff/UpgradeButton.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/catalogue/CharacterItemEvent.h"
#include "game/state/catalogue/CharacterItemUpgrade.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/catalogue/WorkerItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/ScriptedAds.h"
#include "tests/support/game/WalletFixture.h"

namespace staff_testing {

using namespace Game::Scripts;
using engine::GameObject;
using game_testing::MakeCurrency;
using ZorvStudio::ArcadeIdleSystem::CharacterItem;
using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgrade;
using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType;
using ZorvStudio::ArcadeIdleSystem::CostType;
using ZorvStudio::ArcadeIdleSystem::Currency;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

// A fixed step makes times countable in frames: 15 frames are 0.25 s.
constexpr float kFrame = 1.0f / 60.0f;
// The enabled and disabled looks given to buttons, tabs and image toggles. Tests compare sprites
// with them to learn which look is shown.
const engine::Sprite kOn("on"), kOff("off");

// Rewarded advertisements answered by the test; not ready while one shows.
class FakeAds : public game_testing::ScriptedAds {
public:
    bool IsRewardedAdsReady() const override { return ready && !hasPendingCallback(); }
};

// A row's parts, built in code.
struct Row {
    // Held as the base type whatever view MakeRow was asked for. Like the other pointers here it
    // is borrowed from the scene and must not be used after the row's object is destroyed.
    CharacterUpgradeView* view = nullptr;
    engine::Image* fill = nullptr;
    UpgradeButton* buy = nullptr;
    UpgradeButton* reward = nullptr;
    engine::Image* toggled = nullptr;  // an image toggle of the row
    GameObject* unlocked = nullptr;
    GameObject* locked = nullptr;

    // The price or "MAX", read from the label of the buy button.
    std::string Text() const { return buy->group.text->text(); }
    bool BuyActive() const { return buy->IsActive(); }
    bool RewardActive() const { return reward->IsActive(); }
    bool DisabledLook() const { return toggled->sprite() == kOff; }
};

// Members are built from top to bottom and destroyed in reverse, and several need an earlier one,
// so their order must be kept. The pointers to services stay null until MakeWorld runs.
class StaffTest : public ::testing::Test {
protected:
    // Must come before the engine, which takes its path, and it outlives the engine for the same
    // reason.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    // Declared before the characters because MakeCharacter copies this pointer into each cost;
    // declared later, it would be read before it was built.
    std::shared_ptr<Currency> money = MakeCurrency("money");
    // Tables: CollectCapacity, MovementSpeed, CollectDuration, DropDuration of five levels at 100,
    // 150, 200, 250, 300; Count of five hires at 50 each.
    std::shared_ptr<CharacterItem> chef = MakeCharacter("player");
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::WorkerItem> worker =
        MakeCharacter<ZorvStudio::ArcadeIdleSystem::WorkerItem>("worker");
    // Shares the two items above with the wallet, so a test can pass chef or worker to find the
    // matching record.
    std::vector<std::shared_ptr<CharacterItem>> characters{chef, worker};
    FakeAds* ads = nullptr;
    Managers::GameManager* gameManager = nullptr;
    IdleInventory* wallet = nullptr;

    template <typename Item = CharacterItem>
    std::shared_ptr<Item> MakeCharacter(const std::string& id) {
        auto item = std::make_shared<Item>();
        item->id = id;
        item->cost.currency = money;
        for (CharacterLevelUpgradeType type :
             {CharacterLevelUpgradeType::CollectCapacity, CharacterLevelUpgradeType::MovementSpeed,
              CharacterLevelUpgradeType::CollectDuration, CharacterLevelUpgradeType::DropDuration,
              CharacterLevelUpgradeType::Count}) {
            CharacterLevelUpgrade table;
            // The member name is also the key by which Table and SavedLevel find a level in the
            // wallet's records.
            table.title = std::string(MemberName(type));
            table.icon = "icon_" + table.title;
            for (int i = 0; i < 5; ++i) {
                ZorvStudio::ArcadeIdleSystem::Cost cost;
                cost.currency = money;
                // Entry i is the price of going from level i to i + 1: at level 3 a capacity
                // upgrade costs 100 + 50 * 3 = 250.
                cost.amount = type == CharacterLevelUpgradeType::Count ? 50 : 100 + 50 * i;
                table.upgrades.push_back(
                    std::make_shared<ZorvStudio::ArcadeIdleSystem::CharacterItemUpgrade>(cost, 1.0f + i));
            }
            item->upgradeDict.Set(type, table);
        }
        return item;
    }

    // The advertisement service comes first because both the ads manager and the game manager are
    // given it. The game manager stays inactive until it has the service, and the wallet is made
    // last.
    void MakeWorld() {
        GameObject* adsObject = GameObject::Create("Ads");
        ads = adsObject->AddComponent<FakeAds>();
        Managers::AdsManager::Init(ads);
        GameObject* gm = GameObject::Create("GameManager");
        gm->SetActive(false);
        gameManager = gm->AddComponent<Managers::GameManager>();
        gameManager->appLovinMaxManager = ads;
        gm->SetActive(true);
        MakeWallet();
    }

    void MakeWallet() { wallet = game_testing::MakeWallet({.money = money, .characters = characters}).inventory; }

    // Advances the whole engine, not just one object, so running animations move on as well.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }

    // Earns or spends the difference, so listeners hear of it as in the game. Going from 250 to 0
    // spends 250; an equal amount calls neither.
    static void SetMoney(int amount) {
        const int now = IdleInventory::TotalMoney();
        if (amount > now) IdleInventory::EarnMoney(amount - now);
        if (amount < now) IdleInventory::SpendMoney(now - amount);
    }
    // Returns the wallet's own table, not a copy, so writing through it changes the live level.
    // The item has to be one of the wallet's characters, as the record is used without a check.
    static CharacterLevelUpgrade* Table(const std::shared_ptr<CharacterItem>& item, CharacterLevelUpgradeType type) {
        return IdleInventory::GetCharacterData(item)->upgrades.Find(std::string(MemberName(type)));
    }
    // Changes memory alone: nothing is saved and no row is redrawn. Set the level before building
    // a row that should show it.
    static void SetLevel(const std::shared_ptr<CharacterItem>& item, CharacterLevelUpgradeType type, int level) {
        Table(item, type)->currentLevel = level;
    }
    // The level the wallet's file holds.
    int SavedLevel(const std::shared_ptr<CharacterItem>& item, CharacterLevelUpgradeType type) {
        // The same key names both the file and the entry in it.
        const std::string key = wallet->DataKey();
        auto state = engine::SaveSystem::Store().Load(key, key, ZorvStudio::ArcadeIdleSystem::IdleState{});
        auto* record = state.characters.Find(item->id);
        // Missing data gives -1, which keeps "never saved" apart from a saved level of 0. The
        // lookup and the record it points to may each be empty, hence the two checks.
        if (!record || !*record) return -1;
        const auto* table = (*record)->upgrades.Find(std::string(MemberName(type)));
        return table ? table->currentLevel : -1;
    }
    static Managers::PersistManager& Persist() { return *Managers::PersistManager::Instance(); }

    static UpgradeButton* MakeButton(const std::string& name, engine::Transform* parent) {
        // Button, image and UpgradeButton share one object, while the label is a child and goes
        // away with it.
        GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* b = go->AddComponent<UpgradeButton>();
        b->group.button = go->AddComponent<engine::Button>();
        b->group.image = go->AddComponent<engine::Image>();
        b->group.enabled = kOn;
        b->group.disabled = kOff;
        b->group.text = GameObject::CreateWith<engine::RectTransform>(name + " text", go->transform())
                            ->AddComponent<engine::TextMeshProUGUI>();
        return b;
    }

    // A row of the character's table, under `parent`, started before the call returns when active.
    template <typename View = CharacterUpgradeView>
    Row MakeRow(const std::shared_ptr<CharacterItem>& item, CharacterLevelUpgradeType type,
                engine::Transform* parent = nullptr, Managers::RoomType room = Managers::RoomType::Factory,
                std::vector<CharacterUpgradeView*> dependencies = {}) {
        Row row;
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("Row " + std::string(MemberName(type)), parent);
        // Activation waits until the parts and fields below are set, because the view reads them
        // when it starts.
        go->SetActive(false);
        auto* view = go->AddComponent<View>();
        row.view = view;
        row.fill =
            GameObject::CreateWith<engine::RectTransform>("Fill", go->transform())->AddComponent<engine::Image>();
        row.fill->SetType(engine::Image::Type::Filled);
        // Starts the bar empty, so that tests can watch it grow to the row's value.
        row.fill->SetFillAmount(0.0f);
        row.buy = MakeButton("Buy", go->transform());
        row.reward = MakeButton("Reward", go->transform());
        row.toggled =
            GameObject::CreateWith<engine::RectTransform>("Icon", go->transform())->AddComponent<engine::Image>();
        row.unlocked = GameObject::Create("Unlocked", go->transform());
        row.locked = GameObject::Create("Locked", go->transform());
        view->progressImage = row.fill;
        view->buyButton = row.buy;
        view->rewardButton = row.reward;
        view->imageToggleGroups = {{row.toggled, kOn, kOff}};
        view->characterItem = item;
        view->upgradeType = type;
        view->roomType = room;
        view->unlockedObject = row.unlocked;
        view->lockObject = row.locked;
        for (auto* d : dependencies) view->dependencyViews.emplace_back(d);
        go->SetActive(true);
        // This frame counts towards later timings. Under an inactive parent it does not start the
        // row, which then needs another frame once the parent is shown.
        Frame();  // started: its buttons are bound
        return row;
    }

    // The design events sent so far.
    static std::vector<std::string> DesignEvents() {
        // Picks the "design" entries out of the shared journal and keeps their order, so the last
        // name is the newest event.
        std::vector<std::string> names;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.service == "design") names.push_back(e.name);
        return names;
    }
    static std::string LastEvent() {
        auto names = DesignEvents();
        // Without events it gives an empty string, so a comparison fails cleanly instead of
        // reading the back of an empty list.
        return names.empty() ? std::string() : names.back();
    }
};

}  // namespace staff_testing
