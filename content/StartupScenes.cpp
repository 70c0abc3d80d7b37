/*
 * Builds the three start-up scenes in code and registers a builder for each under its name. A
 * manager is created on an inactive object, given its links and then woken, so the order of the
 * Wake calls is the order in which the managers start. The splash comes first because its
 * reporters hold a pointer to it, and the scene loader passes its loaded event to the level
 * manager through one shared event object. The second scene picks up the tester state that the
 * splash scene made, so it has to be built after it.
 */
#include "content/StartupScenes.h"

#include "content/audio/SoundTable.h"

#include <filesystem>
#include <memory>
#include <string>

#include "content/FirstLevel.h"
#include "content/RemoteConfigDefaults.h"
#include "content/remote/DesignerRemoteValues.h"
#include "content/ui/AppServiceScreens.h"
#include "content/ui/GameUi.h"
#include "content/ui/ShopScreen.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/SceneEventListener.h"
#include "game/shell/startup/SceneLoader.h"
#include "game/shell/startup/SceneTransition.h"
#include "game/shell/startup/Splash.h"
#include "game/state/ads/AppLovinMaxManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/SoundGroup.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/remote/FirebaseManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
// App services
#include "services/attribution/ProgressEventHandler.h"
#include "services/consent/ConsentManager.h"
#include "services/notifications/NotificationManager.h"
// Tester access and the developer panel
#include "content/ui/DeveloperPanel.h"
#include "content/ui/UiBuild.h"
#include "game/shell/menus/MenuManager.h"
#include "services/testers/RemoteDebugger.h"

namespace Game::Content {

namespace {

using namespace Game::Scripts;
namespace Idle = ZorvStudio::ArcadeIdleSystem;

// Anchors on opposite corners with no extra size make the rectangle fill its parent. The cast
// needs an object that was created with a RectTransform.
engine::RectTransform* Stretch(engine::GameObject* go) {
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchorMin(engine::Vector2::zero);
    rect->SetAnchorMax(engine::Vector2::one);
    rect->SetSizeDelta(engine::Vector2::zero);
    return rect;
}

// A canvas on an object of its own, without a parent. A higher order draws on top: the splash uses
// 100 and the game canvas 0.
engine::RectTransform* OverlayCanvas(const std::string& name, int order) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    go->SetLayer(5);
    go->AddComponent<engine::Canvas>()->SetSortingOrder(order);
    return static_cast<engine::RectTransform*>(go->transform());
}

// A child rectangle of the canvas, given in screen fractions.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 min, engine::Vector2 max,
                     engine::Color color) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    go->SetLayer(5);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    // With a zero size delta the anchors alone set the rectangle: {0.15, 0.1} to {0.85, 0.13}
    // covers 70% of the parent's width and 3% of its height.
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
    rect->SetSizeDelta(engine::Vector2::zero);
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

// A root object that stays inactive while its links are set, so creation sees them.
template <typename T>
T* Manager(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
}

// The second half of Manager: call it once the links are set. A manager that is never woken stays
// inactive.
void Wake(engine::Component* component) { component->gameObject()->SetActive(true); }

// The id serves as the title too. The result is shared, so a field and a list can hold the same
// currency.
std::shared_ptr<Idle::Currency> MakeCurrency(const std::string& id) {
    auto currency = std::make_shared<Idle::Currency>();
    currency->id = id;
    currency->title = id;
    return currency;
}

// Declares parameters only: two triggers and a speed that starts at 1.5. No states or clips are
// added here.
std::shared_ptr<const engine::AnimatorController> WipeController() {
    auto controller = engine::AnimatorController::Create("SceneTransition");
    controller->AddTrigger("CircleWipeIn");
    controller->AddTrigger("CircleWipeOut");
    controller->AddFloat("AnimationSpeed", 1.5f);
    return controller;
}

// ---- Tester access: the tester state with its PIN view (a code field and four pads), hidden
// until a tester taps the HUD's editor button. The analytics manager initialises it.
ZorvStudio::RemoteConfigs::RemoteDebugger* BuildTesterAccess(Splash* splash) {
    namespace RC = ZorvStudio::RemoteConfigs;
    // Stays inactive until the whole view is built and linked, so nothing below runs early.
    auto* debugger = Manager<RC::RemoteDebugger>(std::string(RC::RemoteDebugger::kObjectName));
    // Under the tester state's object, so the view lives as long as it does.
    engine::RectTransform* canvas = Ui::OverlayCanvas("PinCanvas", 200, debugger->transform());
    // The canvas order of 200 puts the view above the splash at 100 and the game canvas at 0, and
    // the shade spans the whole screen behind the box.
    Panel("PinShade", canvas, engine::Vector2::zero, engine::Vector2::one, engine::Color(0.0f, 0.0f, 0.0f, 0.7f));
    engine::Image* box = Panel("PinBox", canvas, {0.1f, 0.4f}, {0.9f, 0.62f}, engine::Color(0.16f, 0.18f, 0.26f, 1.0f));
    Ui::Label("PinTitle", box->transform(), {0.05f, 0.7f}, {0.95f, 0.95f}, "TESTER CODE", 48.0f);
    engine::Button* close = Ui::TapBox("PinClose", box->transform(), {0.86f, 0.78f}, {0.98f, 0.98f},
                                       engine::Color(0.6f, 0.2f, 0.2f, 1.0f), "X", 36.0f);
    engine::RectTransform* fieldRect = Ui::Rect("PinInput", box->transform(), {0.1f, 0.08f}, {0.9f, 0.65f});
    // One field takes the entire code; the pads only display it.
    auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
    field->SetContentType(engine::InputField::ContentType::Pin);
    // The limit matches the number of pads made below, so change the two together.
    field->SetCharacterLimit(4);
    for (int i = 0; i < 4; ++i) {
        // Each pad gets a fifth of the width with a gap at both sides: pad 0 runs from 0.12 to
        // 0.28 and pad 3 from 0.72 to 0.88, all within the field's 0.1 to 0.9.
        const float left = 0.1f + 0.2f * static_cast<float>(i);
        engine::Image* pad = Panel("PinPad" + std::to_string(i), box->transform(), {left + 0.02f, 0.12f},
                                   {left + 0.18f, 0.6f}, engine::Color(0.95f, 0.95f, 0.97f, 1.0f));
        pad->SetRaycastTarget(false);  // taps reach the field under the pads
        // The labels are added from left to right, so the index in numPads is the position of the
        // digit. They start blank.
        debugger->pinUI.numPads.push_back(Ui::Label("PinText" + std::to_string(i), pad->transform(),
                                                    engine::Vector2::zero, engine::Vector2::one, "", 64.0f,
                                                    engine::Color(0.1f, 0.1f, 0.14f, 1.0f)));
    }
    // This is the canvas and not the tester state's own object, so the view can be hidden while
    // the tester state stays active.
    debugger->content = canvas->gameObject();
    debugger->pinUI.inputField = field;
    debugger->pinUI.splash = splash;
    // The handlers keep a checked reference in place of a raw pointer, so an event raised after
    // the tester state is destroyed does nothing.
    engine::Ref<RC::RemoteDebugger> ref(debugger);
    field->onValueChanged.Attach([ref](const std::string& value) {
        if (RC::RemoteDebugger* d = ref.Get()) d->OnPinChange(value);
    });
    close->onClick.Attach([ref] {
        if (RC::RemoteDebugger* d = ref.Get()) d->SetContentActive(false);
    });
    // The caller's analytics manager is still inactive at this point, so the tester state is awake
    // before the manager that uses it.
    Wake(debugger);
    return debugger;
}
// ---- end of tester access

void BuildSplash(engine::Scene) {
    // The splash sits at order 100, so it covers the game canvas while both exist.
    engine::RectTransform* canvas = OverlayCanvas("SplashCanvas", 100);
    Panel("Background", canvas, engine::Vector2::zero, engine::Vector2::one, engine::Color(0.96f, 0.62f, 0.18f, 1.0f));
    Panel("ProgressBack", canvas, {0.15f, 0.1f}, {0.85f, 0.13f}, engine::Color(0.25f, 0.12f, 0.05f, 1.0f));
    engine::Image* bar =
        Panel("ProgressFill", canvas, {0.15f, 0.1f}, {0.85f, 0.13f}, engine::Color(1.0f, 0.93f, 0.35f, 1.0f));
    // The fill has the same rectangle as its background and shows by fraction, so progress changes
    // the fill amount and never the size.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Starts with a twentieth of the bar showing.
    bar->SetFillAmount(0.05f);

    // Made before every other manager here, because they report to it through the pointer they are
    // given.
    auto* splash = Manager<Splash>("Splash");
    splash->progressImage = bar;
    // The count and the names below describe the same set: eight reporters, eight names, the
    // splash itself among them. Adding or removing a reporter means changing both.
    splash->dependencyCount = kSplashReporters;
    splash->expectedReporters = {"PersistManager", "InputManager", "AnalyticsManager", "IdleInventory",
                                 "Splash",         "LevelManager", "FirebaseManager",  "PinUI"};
    Wake(splash);

    // One event object for both ends: the loader gets it here and the level manager's listener
    // gets it further down. Two separate objects would leave the level manager unaware of loaded
    // scenes.
    auto onSceneLoaded = std::make_shared<ZorvStudio::SceneEvent>();
    auto* loader = Manager<SceneLoader>("SceneLoader");
    // The animator and the transition share the loader's inactive object, so all three wake
    // together.
    loader->gameObject()->AddComponent<engine::Animator>()->SetController(WipeController());
    loader->gameObject()->AddComponent<SceneTransition>();
    loader->defaultScenesToLoad = {DefaultScene::Initialize, DefaultScene::Splash, DefaultScene::GameUI};
    loader->onSceneLoaded = onSceneLoaded;
    loader->onSceneUnloaded = std::make_shared<ZorvStudio::SceneEvent>();
    Wake(loader);

    // From here each reporter follows the same steps: create, hand over the splash, wake. The
    // splash has to be set before the wake, or the manager would start with nobody to report to.
    auto* persist = Manager<Managers::PersistManager>("PersistManager");
    persist->splash = splash;
    Wake(persist);

    auto* input = Manager<Managers::InputManager>("InputManager");
    input->splash = splash;
    Wake(input);

    // The analytics manager comes before the wallet, which reports analytics of its own.
    auto* analytics = Manager<Managers::AnalyticsManager>("AnalyticsManager");
    analytics->splash = splash;
    // Builds and wakes the whole tester view in the middle of setting the analytics links, which
    // works because the analytics object is still inactive.
    analytics->remoteDebugger = BuildTesterAccess(splash);
    Wake(analytics);

    auto* references = Manager<Idle::IdleReferences>("IdleInventory");
    // Each named currency is put in its own field and again in the list below as the same object,
    // so both routes reach one currency.
    references->moneyCurrency = MakeCurrency("money");
    references->diamondCurrency = MakeCurrency("diamond");
    references->ticketCurrency = MakeCurrency("ticket");
    references->pizzaCurrency = MakeCurrency("pizza");
    references->drinkCurrency = MakeCurrency("drink");
    // Six entries for five fields: dough has no field of its own here and is found through the
    // list only.
    references->currencies = {references->moneyCurrency, references->diamondCurrency, references->ticketCurrency,
                              references->pizzaCurrency, references->drinkCurrency,   MakeCurrency("dough")};
    // The events and the wallet sit beside the references on one inactive object, so the wallet
    // wakes with its currencies and events in place.
    auto* events = references->gameObject()->AddComponent<Idle::IdleEvents>();
    events->onBuildingUnlock = std::make_shared<ZorvStudio::ObjectEvent>();
    events->onBuildingLevelUpgrade = std::make_shared<ZorvStudio::ObjectEvent>();
    events->onCharacterBuy = std::make_shared<Idle::CharacterItemEvent>();
    events->onCharacterLevelUpgrade = std::make_shared<Idle::CharacterItemEvent>();
    auto* wallet = references->gameObject()->AddComponent<Idle::IdleInventory>();
    wallet->splash = splash;
    Wake(wallet);

    auto* levels = Manager<Managers::LevelManager>("LevelManager");
    levels->splash = splash;
    // The two managers point at each other, so one of the links has to be set late.
    levels->inputManager = input;
    // The input manager is already awake here, so this link is not there during its creation and
    // must only be relied on later.
    input->levelManager = levels;  // the screens lock the stick through the current level's player
    // The loader's scene-loaded event reaches the level manager through a listener beside it.
    auto* listener = levels->gameObject()->AddComponent<ZorvStudio::SceneEventListener>();
    listener->gameEvent = onSceneLoaded;
    // The listener's handler holds a checked reference, as the PIN view's handlers do, and ignores
    // a scene that arrives after the level manager is gone.
    engine::Ref<Managers::LevelManager> levelsRef(levels);
    listener->eventResponse.Attach([levelsRef](engine::Scene scene) {
        if (Managers::LevelManager* manager = levelsRef.Get()) manager->OnSceneLoaded(scene);
    });
    // The listener is fully wired by now, so it cannot wake without its event.
    Wake(levels);

    auto* remote = Manager<Managers::FirebaseManager>("FirebaseManager");
    remote->splash = splash;
    // The built-in values are handed over before the wake, so they are there when the manager
    // starts.
    remote->defaultsRawJson = RemoteConfigDefaultsJson();
    // The shop's offers are ours where the device names no remote values of its own.
    const std::string& data = engine::Application::persistentDataPath();
    // Seeding comes before the wake, so the manager starts with the seeded values in place. An
    // empty persistent path is passed on as an empty string, because joining it would give a bare
    // file name in the working directory.
    SeedDesignerRemoteValues(
        data.empty() ? std::string() : (std::filesystem::path(data) / engine::PlatformSettings::kFileName).string(),
        ContentDataFolder() + "/remote/RemoteValues.json");
    Wake(remote);
}

// ---- App services: attribution milestones, consent, reminders.
// The milestones are named here; their tokens come from account.json by these names.
std::vector<ProgressEventContainer> Milestones() {
    // Turns pairs into blocks: {"minutes_15", 15} becomes a block with that name and a target of
    // 15. The names are keys for the token lookup, so renaming one here means renaming it there.
    auto blocks = [](std::vector<std::pair<const char*, int>> list) {
        std::vector<ProgressEventBlock> out;
        for (auto [name, target] : list) out.push_back({name, "", "", target});
        return out;
    };
    return {
        {ProgressEventType::Rewarded,
         blocks(
             {{"rewarded_1", 1}, {"rewarded_5", 5}, {"rewarded_10", 10}, {"rewarded_25", 25}, {"rewarded_every", -1}}),
         0},
        {ProgressEventType::TimeSpent,
         blocks({{"minutes_5", 5}, {"minutes_15", 15}, {"minutes_30", 30}, {"minutes_60", 60}}), 0}};
}

void BuildAppServices() {
    auto* progress = Manager<ProgressEventHandler>("ProgressEventHandler");
    // Set while the handler is inactive, so it wakes with its milestones.
    progress->adjustBlocks = Milestones();
    Wake(progress);
    // This manager and the next need no links, so each is woken as soon as it is made.
    Wake(Manager<ConsentManager>(std::string(ConsentManager::kObjectName)));
    Wake(Manager<ZorvStudio::Managers::NotificationManager>(
        std::string(ZorvStudio::Managers::NotificationManager::kObjectName)));
}
// ---- end of the app services

void BuildInitialize(engine::Scene) {
    auto* mediation = Manager<Managers::AppLovinMaxManager>("AppLovinMaxManager");
    // Looks up the tester state built with the splash scene and does not make a second one.
    mediation->remoteDebugger = ZorvStudio::RemoteConfigs::RemoteDebugger::Existing();
    Wake(mediation);
    auto* game = Manager<Managers::GameManager>("GameManager");
    // The mediation is already awake when the game manager receives it.
    game->appLovinMaxManager = mediation;
    Wake(game);
    // Music and effects are held apart: each tune has a group with a looping source of its own,
    // while the effects are a flat list of names and clips. Table entries marked as music are kept
    // out of that list.
    auto* sound = Manager<Managers::SoundManager>("SoundManager");
    // Children of the sound manager's inactive object, so the tunes stay asleep until it wakes.
    engine::GameObject* music = engine::GameObject::Create("DefaultMusic", sound->transform());
    auto* group = music->AddComponent<Managers::SoundGroup>();
    group->type = Managers::MusicType::Default;
    // The second argument is the clip's length in seconds, as with the effects below, so this tune
    // lasts a minute and a half.
    group->clip = engine::AudioClip::Create("DefaultMusic", 90.0f);
    group->source = music->AddComponent<engine::AudioSource>();
    group->source->SetLoop(true);
    // Assigns the list afresh; the motorbike group is appended to it further down.
    sound->soundGroups = {group};
    // The motorbike mini game's ride plays its own tune.
    engine::GameObject* motorMusic = engine::GameObject::Create("MotorMiniGameMusic", sound->transform());
    auto* motorGroup = motorMusic->AddComponent<Managers::SoundGroup>();
    motorGroup->type = Managers::MusicType::MotorMiniGame;
    motorGroup->clip = engine::AudioClip::Create("MotorMiniGameMusic", 90.0f);
    motorGroup->source = motorMusic->AddComponent<engine::AudioSource>();
    motorGroup->source->SetLoop(true);
    sound->soundGroups.emplace_back(motorGroup);
    // Every effect of the sound table, by the name the game asks for.
    for (const auto& [name, entry] : SoundTable::Shared().sounds)
        if (!entry.music) sound->sounds.push_back({name, engine::AudioClip::Create(name, entry.seconds)});
    // A source on the manager's own object, separate from the two looping music sources.
    sound->audioSource = sound->gameObject()->AddComponent<engine::AudioSource>();
    // Both groups, the effect list and the source are complete before this, so the manager starts
    // with everything it can play.
    Wake(sound);
    Wake(Manager<Managers::FeedbackManager>("FeedbackManager"));
    // Comes last, after the ads, game, sound and feedback managers are awake.
    BuildAppServices();
}

// The menus and the shop's counters; the event system serves every later canvas.
void BuildGameUi(engine::Scene) {
    // Order 0 keeps this canvas under the splash and the PIN view.
    Stretch(OverlayCanvas("GameCanvas", 0)->gameObject());
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    // Built before the shop and the developer panel, because both take parts of it: the shop the
    // whole set, the panel its menu.
    Ui::GameUiParts parts = Ui::BuildGameUi();
    Ui::BuildShopScreen(parts);
    Ui::BuildAppServiceScreens();               // app services: the version check and the rating prompt
    Ui::BuildDeveloperPanel(parts.menu.Get());  // tester access: the developer panel
}

}  // namespace

// Only stores the three builders; no object is made until a scene is loaded by its name.
void RegisterStartupScenes(engine::Engine& engine) {
    auto& scenes = engine.scenes().registry();
    scenes.Register(std::string(kSplashScene), BuildSplash);
    scenes.Register(std::string(kInitializeScene), BuildInitialize);
    scenes.Register(std::string(kGameUiScene), BuildGameUi);
}

}  // namespace Game::Content
