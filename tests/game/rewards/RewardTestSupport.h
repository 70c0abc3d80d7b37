/*
 * Builds a running level in code, so that offers can be tested without a scene. SetUp makes the
 * wallet, the managers and the level first and the canvas last, because MakeOffer hangs its popup
 * and badge there. A test then goes through MakeOffer, its own field changes and Activate, which
 * enters the offer with the reward manager and runs its first frame; OpenProbe does all of this
 * for the probe. From there Fill and Click raise the events a player would cause, frames move time
 * on, and Events, Count and Successes read back what was sent or played.
 */
#pragma once
// A level with what the world offers lean on: the wallet, the game and tutorial state, the player
// with its cameras, the sub-mode gate with a map, the visibility check, a scripted advertisement
// manager, the analytics manager, the reward manager with two factory points, and a probe offer
// that counts its grants.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/HapticsService.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/ButtonChanger.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/carrying/zones/WaitZone.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/RewardPoint.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/visibility/RaycastController.h"
#include "game/state/catalogue/PlayerItem.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/state/AnalyticsTestSupport.h"
#include "tests/game/state/StateTestSupport.h"
#include "tests/support/game/ScriptedAds.h"

namespace reward_testing {

using namespace Game::Scripts;
using Managers::RoomType;
using ZorvStudio::ArcadeIdleSystem::CostType;
using ZorvStudio::ArcadeIdleSystem::GameAreaLevel;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::RemoteConfigs::RewardType;

// Every step made through Frame has this fixed length, so timings do not depend on the speed of
// the machine running the tests.
constexpr float kFrame = 1.0f / 60.0f;

// An offer whose reward is a count: the base's whole cycle without a concrete offer's effects.
class ProbeOffer : public RewardItem {
public:
    // Counts completed rewards on the offer itself, so it can only be read while the offer exists.
    int grants = 0;
    int* grantsOutside = nullptr;  // read after the offer is gone
    // Holds each state passed to SetTimerActivity in call order, repeats included, so a test can
    // check the sequence and not just the last value.
    std::vector<bool> timerActivity;
    // Must be changed before the offer is activated, as Init reads it once.
    bool startClosed = true;
    // When false, a change of area level does nothing to the probe, which lets a test call
    // FetchTimerData itself at a moment of its choosing.
    bool fetchOnAreaChange = true;

    // The base is initialised first, then the timer dictionary, and only then is the offer closed,
    // so the closing call acts on a fully prepared offer. With startClosed false, the activity
    // stays as the base left it.
    void Init() override {
        RewardItem::Init();
        InitTimerDictionary();
        if (startClosed) SetActivity(false, false, false);
    }
    // The base completes before the counts go up, so a count of 1 means that the base's completion
    // has run through and returned. The outside counter is optional and is skipped when null.
    void OnRewardComplete() override {
        RewardItem::OnRewardComplete();
        ++grants;
        if (grantsOutside) ++*grantsOutside;
    }
    // Replaces the base behaviour completely: the call is recorded and no timer is switched.
    void SetTimerActivity(bool state) override { timerActivity.push_back(state); }
    void OnAreaLevelChanged() override {
        if (fetchOnAreaChange) FetchTimerData();
    }
    using RewardItem::FetchTimerData;
    using RewardItem::TrySetShowDelay;
};

// Fixture for tests of offers. The raw pointers are views of objects that belong to the engine's
// world; they are filled during SetUp and are null before it. Tests that derive from this class
// must call its SetUp before using any of them.
class RewardTest : public analytics_testing::AnalyticsTest {
protected:
    // The wallet's references point at currencies and characters from this catalogue, so it is a
    // member and stays in place for the whole test.
    game_state_testing::TestCatalogue catalogue;
    IdleInventory* wallet = nullptr;
    Managers::GameManager* game = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* player = nullptr;
    PlayerBrain* brain = nullptr;
    PlayerRefs* playerRefs = nullptr;
    engine::VirtualCamera* playerCam = nullptr;
    engine::CameraBrain* cameraBrain = nullptr;
    Managers::Level* level = nullptr;
    Managers::ComplexItem* mainGate = nullptr;
    Managers::ComplexItem* map = nullptr;
    game_testing::ScriptedAds* ads = nullptr;
    RewardManager* manager = nullptr;
    // In order of creation, so points[0] has index 1 and points[1] has index 2.
    std::vector<RewardPoint*> points;
    engine::RectTransform* canvas = nullptr;

    // The order matters. The tutorial is marked as done before the game manager is fetched and
    // before any offer exists, and the scripted advertisements are handed to the ads manager
    // before the level and its reward manager start. The canvas can come last because nothing in
    // MakeLevel needs it.
    void SetUp() override {
        AnalyticsTest::SetUp();
        MakeManager();
        MakeWallet();
        Managers::PersistManager::Instance()->SetIsTutorialDone(true);
        game = Managers::GameManager::Instance();
        ads = engine::GameObject::Create("Ads")->AddComponent<game_testing::ScriptedAds>();
        Managers::AdsManager::Init(ads);
        MakeLevel();
        engine::GameObject* canvasObject = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvas = static_cast<engine::RectTransform*>(canvasObject->transform());
    }

    // Runs whole engine steps one after another. A count of zero or less runs none.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Adding one half before the cast rounds to the nearest frame, so a product slightly under a
    // whole number does not lose a frame. For example, 0.1 seconds gives about 6.5, cut to 6
    // frames, and 121 seconds gives 7260.
    void Seconds(float s) { Frame(static_cast<int>(s * 60.0f + 0.5f)); }

    // The object is switched off while its components are added and filled, and on again only when
    // the references, the events and the inventory are all in place, so nothing starts up with
    // half of its fields null.
    void MakeWallet() {
        engine::GameObject* go = engine::GameObject::Create("Wallet");
        go->SetActive(false);
        auto* refs = go->AddComponent<ZorvStudio::ArcadeIdleSystem::IdleReferences>();
        refs->moneyCurrency = catalogue.money;
        refs->diamondCurrency = catalogue.diamond;
        refs->ticketCurrency = catalogue.ticket;
        refs->pizzaCurrency = catalogue.pizza;
        refs->currencies = catalogue.currencies();
        refs->characters = catalogue.characters();
        auto* events = go->AddComponent<ZorvStudio::ArcadeIdleSystem::IdleEvents>();
        // The events are created here by hand, since a listener or a raise needs an event object
        // behind each pointer.
        events->onCharacterLevelUpgrade = std::make_shared<ZorvStudio::ArcadeIdleSystem::CharacterItemEvent>();
        events->onBuildingLevelUpgrade = std::make_shared<ZorvStudio::ObjectEvent>();
        events->onBuildingUnlock = std::make_shared<ZorvStudio::ObjectEvent>();
        wallet = go->AddComponent<IdleInventory>();
        go->SetActive(true);
    }

    // Builds from the inside out: camera, player, level, then the reward manager below the level.
    // Player, level and manager are each kept inactive while they are wired. No frame runs in
    // here, so links that can only be made later, such as the brain's player references, are still
    // set before the first step.
    void MakeLevel() {
        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -20});
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(20.0f);
        cameraBrain = camGo->AddComponent<engine::CameraBrain>();

        player = engine::GameObject::Create("Player");
        player->SetActive(false);
        // Without gravity the player stays at the origin, which the distances to the reward points
        // are based on.
        player->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        auto* collider = player->AddComponent<engine::CapsuleCollider>();
        auto* character = player->AddComponent<Character>();
        character->SetCharacterType(ZorvStudio::ArcadeIdleSystem::CharacterType::Player);
        brain = player->AddComponent<PlayerBrain>();
        auto item = std::make_shared<ZorvStudio::ArcadeIdleSystem::PlayerItem>();
        item->id = "player";
        item->cost.currency = catalogue.money;
        brain->characterItem = item;
        brain->_character = character;
        brain->collider = collider;
        player->SetActive(true);
        playerCam = engine::GameObject::Create("PlayerCam")->AddComponent<engine::VirtualCamera>();
        playerCam->follow = player->transform();
        playerCam->lens.orthographicSize = 20.0f;  // the brain gives the camera this view

        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<Managers::Level>();
        playerRefs = levelObject->AddComponent<PlayerRefs>();
        playerRefs->playerBrain = brain;
        playerRefs->playerCharacter = character;
        playerRefs->playerTransform = player->transform();
        playerRefs->playerCamera = playerCam;
        playerRefs->mainBrain = cameraBrain;
        playerRefs->mainCam = camera;
        // Each area gets a reference with nothing but its area set, so a lookup by area finds an
        // entry for these two areas.
        for (GameAreaLevel area : {GameAreaLevel::Pizza, GameAreaLevel::Donut}) {
            auto ref = std::make_shared<GameAreaLevelReference>();
            ref->gameAreaLevel = area;
            playerRefs->areaRefList.push_back(ref);
        }
        // The references live on the level object, which is made after the player, so this link
        // closes the circle between the two only now.
        brain->playerRefs = playerRefs;
        level->playerRefs = playerRefs;
        mainGate = levelObject->AddComponent<Managers::ComplexItem>();
        // The gate is its own main item, and the map names the same gate as its main item while
        // being listed among the gate's others. Both directions have to agree, so change them
        // together.
        mainGate->mainComplexItem = mainGate;
        engine::GameObject* mapObject = engine::GameObject::Create("Map", levelObject->transform());
        map = mapObject->AddComponent<Managers::ComplexItem>();
        map->mainComplexItem = mainGate;
        mainGate->otherComplexItems = {map};
        level->complexItem = mainGate;
        auto* visibility = levelObject->AddComponent<RaycastController>();
        level->raycastController = visibility;

        engine::GameObject* managerObject = engine::GameObject::Create("RewardManager", levelObject->transform());
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<RewardManager>();
        RewardPointGroup factory;
        factory.roomType = RoomType::Factory;
        // On screen, the first nearer the player (at the origin).
        for (engine::Vector3 at : {engine::Vector3(3, 0, 0), engine::Vector3(-5, 0, 0)}) {
            auto* point =
                engine::GameObject::Create("Point" + std::to_string(points.size() + 1), managerObject->transform())
                    ->AddComponent<RewardPoint>();
            // The size is read before this point is added to the list, so the first point gets 1
            // and the second gets 2, matching the numbers in their names.
            point->index = static_cast<int>(points.size()) + 1;
            point->transform()->SetPosition(at);
            points.push_back(point);
            factory.availablePoints.emplace_back(point);
        }
        // The group is copied into the manager here, so both points must already be in it; points
        // added to the local group afterwards would not reach the manager.
        manager->rewardPointGroups.push_back(factory);
        managerObject->SetActive(true);
        levelObject->SetActive(true);
        // Asked for once the level is active, so that a level is there to be found from the
        // manager's first use.
        Managers::LevelManager::Instance();
    }

    // Direct pointers to the pieces of one offer, so tests can press and inspect them without
    // searching the hierarchy. They do not own anything and are valid only as long as the objects
    // exist.
    struct OfferParts {
        ZorvStudio::Popup* popup = nullptr;
        engine::Button* rewardButton = nullptr;
        engine::Button* freeButton = nullptr;
        engine::Button* ticketButton = nullptr;
        ZorvStudio::ButtonChanger* ticketChanger = nullptr;
        ZorvStudio::ArcadeIdleSystem::WaitZone* zone = nullptr;
        ZorvStudio::TimerUI* badge = nullptr;
    };

    // Creates the object with a RectTransform from the start, which is what makes the cast of its
    // transform valid.
    static engine::RectTransform* Rect(const std::string& name, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        return static_cast<engine::RectTransform*>(go->transform());
    }

    // An offer with every part, inactive until the test has set its fields (then Activate).
    template <typename T = ProbeOffer>
    T* MakeOffer(const std::string& id, engine::Vector3 at = {0, 0, 5}) {
        // The object is switched off before the offer component is added, so the fields below, and
        // any the test changes afterwards, are set before the offer starts. The popup and the
        // badge hang from the shared canvas and not from this object, so switching the offer off
        // does not switch them off through the hierarchy.
        engine::GameObject* go = engine::GameObject::Create(id);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        T* offer = go->AddComponent<T>();
        offer->itemId = id;
        offer->roomType = RoomType::Factory;
        offer->jumpRoomTypes = {RoomType::Factory};
        offer->rewardType = RewardType::Money;
        offer->showDelay = 5;
        offer->childTransform = engine::GameObject::Create(id + "Model", go->transform())->transform();
        offer->cameraTarget = offer->childTransform;
        offer->itemCam = engine::GameObject::Create(id + "Cam", go->transform())->AddComponent<engine::VirtualCamera>();
        offer->itemCam->priority = -10;
        offer->particle = go->AddComponent<engine::ParticleSystem>();

        engine::GameObject* zoneObject = engine::GameObject::Create(id + "Zone", go->transform());
        auto* box = zoneObject->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* zone = zoneObject->AddComponent<ZorvStudio::ArcadeIdleSystem::WaitZone>();
        zone->trigger = box;
        offer->waitZone = zone;

        engine::GameObject* ui = engine::GameObject::Create(id + "TriggerUI", go->transform());
        auto* trigger = ui->AddComponent<RewardTriggerUI>();
        trigger->fadeObject = engine::GameObject::Create(id + "Fade", ui->transform());
        trigger->fadeText = engine::GameObject::CreateWith<engine::RectTransform>(id + "FadeText", ui->transform())
                                ->AddComponent<engine::TextMeshProUGUI>();
        offer->rewardTriggerUI = trigger;

        engine::RectTransform* popupRoot = Rect(id + "Popup", canvas);
        popupRoot->gameObject()->SetActive(false);
        auto* popup = popupRoot->gameObject()->AddComponent<ZorvStudio::Popup>();
        popup->hidePanelOnPanelOpened = false;  // the offer closes it, with its skip
        popup->popupContent = Rect("Content", popupRoot);
        // Buttons are parented to the popup content, so this can only be used after popupContent
        // is set. Each one has its label on a child object, as the ticket changer's text lookup
        // expects.
        auto button = [&](const std::string& name) {
            engine::RectTransform* r = Rect(name, popup->popupContent.Get());
            r->gameObject()->AddComponent<engine::Image>();
            Rect(name + "Label", r)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
            return r->gameObject()->AddComponent<engine::Button>();
        };
        popup->rewardButton = button("Rewarded");
        popup->freeButton = button("Free");
        engine::Button* ticket = button("Ticket");
        auto* changer = ticket->gameObject()->AddComponent<ZorvStudio::ButtonChanger>();
        changer->button = ticket;
        // The popup root is still switched off at this point, so the lookup passes true to take in
        // inactive children.
        changer->text = ticket->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true);
        changer->images = {ticket->gameObject()->GetComponent<engine::Image>()};
        // The two groups carry different sprite names, so a test can tell from the image which one
        // is showing. Their order is part of the setup, because groups are told apart by position.
        changer->buttonGroups = {ZorvStudio::SpriteGroup{{engine::Sprite{"enough"}}},
                                 ZorvStudio::SpriteGroup{{engine::Sprite{"short"}}}};
        popup->ticketButtonChanger = changer;
        popupRoot->gameObject()->SetActive(true);
        offer->popup = popup;
        // As the scene binds them.
        engine::Ref<T> self(offer);
        // The listener holds a checked reference and not the bare offer pointer, so a click that
        // comes after the offer has been destroyed does nothing. The ticket button gets no
        // listener here.
        popup->rewardButton->onClick.Attach(go, [self] {
            if (self) self.Get()->CallReward();
        });
        popup->freeButton->onClick.Attach(go, [self] {
            if (self) self.Get()->GetRewardForFree();
        });

        engine::RectTransform* badgeRoot = Rect(id + "Badge", canvas);
        auto* badge = badgeRoot->gameObject()->AddComponent<ZorvStudio::TimerUI>();
        badge->content = Rect("Content", badgeRoot);
        badge->timerElement = badgeRoot->gameObject()->AddComponent<ZorvStudio::TimerElement>();
        offer->timerUI = badge;

        // Recorded under the offer's base pointer, the key that Parts and Fill look up. The
        // initialiser follows the field order of OfferParts, so a new field there has to be placed
        // to match.
        parts[offer] = {popup, popup->rewardButton.Get(), popup->freeButton.Get(), ticket, changer, zone, badge};
        return offer;
    }

    // Starts the offer (its first frame runs Start).
    template <typename T>
    T* Activate(T* offer) {
        // The offer is switched on and listed with the manager before the frame runs, so the
        // manager already knows it during its first update.
        offer->gameObject()->SetActive(true);
        manager->rewardItems.emplace_back(offer);
        Frame();
        return offer;
    }

    // Gives back a probe that is already open. The ten frames let the opening take effect after
    // the show timer has been moved on. The check does not stop the test, so the offer is returned
    // even when it failed to open.
    ProbeOffer* OpenProbe(const std::string& id = "probe") {
        ProbeOffer* offer = Activate(MakeOffer(id));
        offer->IncreaseShowTimer();
        Frame(10);
        EXPECT_TRUE(offer->isOpen());
        return offer;
    }

    // Meant for offers made by MakeOffer: asking for an unknown one adds an entry whose pointers
    // are all null, which Fill would then dereference.
    OfferParts& Parts(RewardItem* offer) { return parts[offer]; }

    // The player stands in the zone until it fills.
    void Fill(RewardItem* offer) {
        // Both events are raised back to back with no frames between them, so the wait itself
        // takes no time. Enter comes first, as it would with a real player.
        auto* zone = Parts(offer).zone;
        zone->onZoneEnter.Raise();
        zone->onZoneWaitComplete.Raise();
    }

    // Raises the click event directly, with no pointer input and no look at whether the button is
    // interactable.
    static void Click(engine::Button* button) { button->onClick.Raise(); }

    // The design events sent with this text in them, in order.
    std::vector<std::string> Events(const std::string& part) const {
        // Entries of other services are passed over, and the text is matched anywhere in the name
        // with case respected. A short text therefore also counts longer names that contain it.
        std::vector<std::string> out;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.service == "design" && e.name.find(part) != std::string::npos) out.push_back(e.name);
        return out;
    }
    int Count(const std::string& part) const { return static_cast<int>(Events(part).size()); }

    // Success haptics played so far.
    static int Successes() {
        // The kind is tested before the preset, so only preset plays have their number compared.
        // The total covers everything in the player's record, so compare two readings to see what
        // one action added.
        int n = 0;
        for (const auto& play : engine::PlatformSystem::Current().haptics().played())
            if (play.kind == engine::HapticPlay::Kind::Preset && static_cast<int>(play.preset) == 1) ++n;
        return n;
    }

    // Entries stay after an offer is destroyed, so its popup and badge pointers can still be
    // looked up by the old address; the offer itself must not be touched through the key.
    std::map<RewardItem*, OfferParts> parts;
};

}  // namespace reward_testing
