#include "content/onboarding/LevelOnboarding.h"

#include <string>
#include <string_view>

#include "content/data/LevelTutorial.h"
#include "content/models/ModelLibrary.h"
#include "content/ui/GameUi.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "framework/core/events/VoidEventListener.h"
#include "game/buildings/machine/Machine.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/onboarding/TargetLooker.h"
#include "game/shell/onboarding/TransformWithBoolEvent.h"
#include "game/shell/onboarding/TutorialItems.h"
#include "game/state/managers/Level.h"
#include "services/rating/AppRater.h"

namespace Game::Content::Onboarding {

namespace {

using namespace Game::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

using namespace Ui::Palette::Tutorial;

engine::Transform* FindDeep(engine::Transform* root, std::string_view name) {
    if (!root || name.empty()) return nullptr;
    for (engine::Transform* child : root->children()) {
        if (child->gameObject()->name() == name) return child;
        if (engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

// A target the tutorial needs; a missing one is logged once, and its step shows without a target.
engine::Transform* Target(engine::Transform* root, std::string_view name) {
    engine::Transform* found = FindDeep(root, name);
    if (!found && !name.empty())
        engine::Log::Warning(
            engine::StrCat("Level onboarding: no object named \"", name, "\"; its hint has no target"));
    return found;
}

template <typename T>
T* ComponentOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// An arrow wears its model (a bold yellow arrow with a dark rim); without the model library, a plain shape.
GameObject* Arrow(const std::string& name, engine::PrimitiveShape shape, Vector3 scale) {
    GameObject* go = GameObject::Create(name);
    if (Models::ModelLibrary::Shared().Build(name, go)) return go;
    GameObject* look = GameObject::Create(name + "Look", go->transform());
    look->transform()->SetLocalScale(scale);
    look->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(shape);
    look->AddComponent<engine::MeshRenderer>()->color = kArrowColor;
    return go;
}

TutorialItems* BuildArrows(engine::Transform* parent, PlayerRefs* refs) {
    GameObject* go = GameObject::Create("TutorialItems", parent);
    auto* items = go->AddComponent<TutorialItems>();
    // The player arrow rides above the chef and turns toward the step's target.
    GameObject* player = Arrow("PlayerArrow", engine::PrimitiveShape::Cube, Vector3(0.25f, 0.1f, 1.2f));
    if (engine::Transform* chef = refs ? refs->playerTransform.Get() : nullptr) {
        player->transform()->SetParent(chef, false);
        player->transform()->SetLocalPosition(Vector3(0.0f, 2.6f, 0.0f));
    }
    items->targetLooker = player->AddComponent<TargetLooker>();
    items->playerArrow = player;
    items->zoneArrow = Arrow("ZoneArrow", engine::PrimitiveShape::Cylinder, Vector3(0.6f, 0.5f, 0.6f));
    return items;
}

// The banner: the step text beside its state icon, under the HUD's level bar between its button
// columns; a tap replays the show.
void BuildBanner(OnBoarding& onBoarding) {
    engine::RectTransform* canvas = Ui::OverlayCanvas("TutorialCanvas", Ui::kHudCanvasOrder + 1);
    constexpr Ui::HudLayout::Place kPlace = Ui::HudLayout::kTutorialBanner;
    engine::RectTransform* anchor = Ui::Rect("TutorialBannerAnchor", canvas, kPlace.min, kPlace.max);
    engine::Image* background = Ui::Box("TutorialBanner", canvas, kPlace.min, kPlace.max, kBannerColor);
    engine::Transform* banner = background->transform();
    onBoarding.tutorialUIObject = background->gameObject();
    onBoarding.tutorialBackground = background;
    onBoarding.tutorialButton = background->gameObject()->AddComponent<engine::Button>();
    engine::Image* icon = Ui::Box("TutorialIcon", banner, {0.02f, 0.15f}, {0.1f, 0.85f}, kPendingColor);
    onBoarding.tutorialSprite = icon;
    onBoarding.sprites = {engine::Sprite("tutorial_pending"), engine::Sprite("tutorial_done")};
    onBoarding.completedObject =
        Ui::Box("TutorialTick", icon->transform(), Vector2::zero, Vector2::one, Color(0.35f, 0.8f, 0.3f, 1.0f))
            ->gameObject();
    onBoarding.tutorialText = Ui::Label("TutorialText", banner, {0.12f, 0.0f}, {0.98f, 1.0f}, "", 46.0f);
    onBoarding.targetTransform = anchor;
}

// The tutorial's cameras frame a target as the player's camera frames the chef.
void BuildCameras(OnBoarding& onBoarding, engine::Transform* root, PlayerRefs* refs, const std::string& cameraName) {
    engine::Transform* cameraObject = FindDeep(root, cameraName);
    auto* camera = ComponentOf<engine::Camera>(cameraObject);
    if (!camera) {
        if (!cameraName.empty())
            engine::Log::Warning(
                engine::StrCat("Level onboarding: no \"", cameraName, "\"; the tutorial's camera shows stay off"));
        return;
    }
    onBoarding.mainCamera = camera;
    // Every rig starts with the placed camera's lens, so the brain's first blend changes no zoom.
    const engine::LensSettings placedLens{camera->fieldOfView(), camera->orthographicSize(), camera->nearClipPlane(),
                                          camera->farClipPlane()};
    engine::VirtualCamera* follow = refs ? refs->playerCamera.Get() : nullptr;
    // A level without a follow rig gets one that keeps the camera's placed view of the chef.
    if (!follow) {
        if (!camera->gameObject()->GetComponent<engine::CameraBrain>())
            camera->gameObject()->AddComponent<engine::CameraBrain>();
        GameObject* rig = GameObject::Create("PlayerFollowCamera", root);
        rig->transform()->SetRotation(cameraObject->rotation());
        follow = rig->AddComponent<engine::VirtualCamera>();
        follow->aimMode = engine::AimMode::DoNothing;
        follow->priority = 10;
        follow->lens = placedLens;
        if (engine::Transform* chef = refs ? refs->playerTransform.Get() : nullptr) {
            follow->follow = chef;
            follow->followOffset = cameraObject->position() - chef->position();
        } else {
            rig->transform()->SetPosition(cameraObject->position());
        }
        if (refs) refs->playerCamera = follow;
    }
    if (refs && !refs->mainBrain) refs->mainBrain = camera->gameObject()->GetComponent<engine::CameraBrain>();
    onBoarding.followVirtualCamera = follow;
    auto tutorialCamera = [&](const std::string& name, int priority) {
        auto* cam = GameObject::Create(name, root)->AddComponent<engine::VirtualCamera>();
        cam->aimMode = engine::AimMode::DoNothing;
        cam->priority = priority;
        cam->lens = placedLens;
        return cam;
    };
    onBoarding.targetVirtualCamera = tutorialCamera("TutorialTargetCamera", -OnBoarding::kShowPriority);
    for (int k = 0; k < 3; ++k)
        onBoarding.myCams.emplace_back(
            tutorialCamera(engine::StrCat("TutorialTourCamera", k), -OnBoarding::kTourPriority));
}

void BuildTours(OnBoarding& onBoarding, engine::Transform* root, const LevelTutorial& tutorial) {
    onBoarding.tutorialTargets.resize(7);
    auto tour = [&](int index, const char* label, const std::vector<std::string>& names) {
        TutorialTargets& group = onBoarding.tutorialTargets[static_cast<size_t>(index)];
        group.name = label;
        group.finalDelay = 0.5f;
        for (const std::string& name : names)
            if (engine::Transform* t = FindDeep(root, name)) group.targets.emplace_back(t);
    };
    tour(0, "cafe opening", tutorial.tours.cafeOpening);
    tour(3, "staff", tutorial.tours.staff);
    // The staff-upgrade hint pops the staff zone's marker in before its tour.
    if (engine::Transform* marker = FindDeep(root, tutorial.targets.staffMarker))
        onBoarding.openerGroup2.push_back({marker->gameObject(), 0.3f});
    tour(5, "first loop done", tutorial.tours.firstLoopDone);
    tour(6, "drinks", tutorial.tours.drinks);
}

// The scene's bindings: every show request reaches StartTutorial, and the tutorial's end is the
// level's "first onboarding done" event, which ends it for good.
void WireEvents(OnBoarding& onBoarding, Managers::Level* level) {
    engine::Ref<OnBoarding> ref(&onBoarding);
    onBoarding.tutorialTrigger = std::make_shared<TransformWithBoolEvent>();
    auto* trigger = onBoarding.gameObject()->AddComponent<TransformWithBoolEventListener>();
    trigger->gameEvent = onBoarding.tutorialTrigger;
    trigger->eventResponse.Attach([ref](TransformWithBool payload) {
        if (OnBoarding* o = ref.Get()) o->StartTutorial(payload);
    });
    auto done = level ? level->levelEvents.onFirstOnboardingDone : nullptr;
    onBoarding.tutorialFinished = done ? done : std::make_shared<ZorvStudio::VoidEvent>();
    auto* finished = onBoarding.gameObject()->AddComponent<ZorvStudio::VoidEventListener>();
    finished->gameEvent = onBoarding.tutorialFinished;
    finished->eventResponse.Attach([ref](ZorvStudio::Void) {
        if (OnBoarding* o = ref.Get()) o->SetFirstTutorialDone();
    });
}

// The café hint: after the first customer leaves the queue the arrows lead to the machine's
// output, after a pizza is taken there to the first table, and a pizza put on it ends the hint;
// the output is then armed for the staff-upgrade hint.
void WireCafeHint(OnBoarding& onBoarding, engine::Transform* root, const LevelTutorial::Targets& targets) {
    using ZorvStudio::ArcadeIdleSystem::ResourceItem;
    using ZorvStudio::ArcadeIdleSystem::Storage;
    onBoarding.pizzaProducer = Target(root, targets.machineOutput);
    onBoarding.cafeProducer = Target(root, targets.machine);
    onBoarding.firstDesk = Target(root, targets.firstTable);
    auto* output = ComponentOf<Storage>(onBoarding.pizzaProducer.Get());
    auto* desk = ComponentOf<Storage>(Target(root, targets.firstTableInput));
    onBoarding.pizzaStorage = output;
    onBoarding.deskStorage = desk;
    if (!output || !desk) return;
    output->tutorialIndex = 0;
    output->tutorialStackAmount = 1;
    desk->tutorialIndex = 0;
    desk->tutorialStackAmount = 1;
    engine::Ref<Storage> outputRef(output), deskRef(desk);
    output->onTakeItem.Attach(output, [outputRef](ResourceItem*) {
        if (outputRef) outputRef.Get()->OnTutorialItemTake();
    });
    desk->onAddItem.Attach(desk, [outputRef, deskRef](ResourceItem*) {
        Storage* table = deskRef.Get();
        if (!table) return;
        const bool armed = table->hasTutorial();
        table->OnTutorialItemAdd();
        if (!armed || table->hasTutorial()) return;
        if (Storage* machine = outputRef.Get()) {
            machine->tutorialStackAmount = 1;
            machine->StartTutorial(2);
        }
    });
}

}  // namespace

void BuildLevelOnboarding(engine::Transform* root, const LevelTutorial* given) {
    static const LevelTutorial kNone;
    if (!given)
        engine::Log::Warning(
            "Level onboarding: the level file has no \"tutorial\" block; its hints have no targets or texts");
    const LevelTutorial& tutorial = given ? *given : kNone;
    const LevelTutorial::Targets& targets = tutorial.targets;
    auto* level = root->gameObject()->GetComponent<Managers::Level>();
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    GameObject* go = GameObject::Create(std::string(OnBoarding::kObjectName), root);
    go->SetActive(false);
    auto* onBoarding = go->AddComponent<OnBoarding>();
    onBoarding->playerRefs = refs;
    WireEvents(*onBoarding, level);
    onBoarding->moneyStack = Target(root, targets.moneyPile);
    onBoarding->firstDropZone = Target(root, targets.firstBuyZone);
    onBoarding->secondDropZone = Target(root, targets.machineInput);
    onBoarding->pizzaInput = onBoarding->secondDropZone;
    // "SERVE THE PIZZA" begins once the chef holds the first pizza, taken at the machine's output,
    // so its marker stands where the pizza goes: the checkout's counter.
    onBoarding->pizzaOutput = Target(root, targets.checkoutCounter);
    onBoarding->firstCustomerStorage =
        ComponentOf<ZorvStudio::ArcadeIdleSystem::Storage>(Target(root, targets.customerShelf));
    // The machine component sits on the building's line, below the named object.
    engine::Transform* machineObject = FindDeep(root, targets.machine);
    if (auto* machine = machineObject ? machineObject->gameObject()->GetComponentInChildren<Machine>(true) : nullptr) {
        onBoarding->machines = {machine};
        onBoarding->firstMachine = machine;
        // The first machine runs at the tutorial's speed until the tutorial ends.
        onBoarding->onTutorialFinished().Attach(machine, &Machine::OnTutorialFinished);
    }
    // App services: the rating prompt counts from the tutorial's end.
    for (auto* rater : engine::FindObjectsOfType<ZorvStudio::Utilities::AppRating::AppRater>(true))
        onBoarding->onTutorialFinished().Attach(rater, &ZorvStudio::Utilities::AppRating::AppRater::OnTutorialFinished);
    onBoarding->tutorialTexts = tutorial.steps;
    BuildBanner(*onBoarding);
    onBoarding->tutorialItems = BuildArrows(root, refs);
    BuildCameras(*onBoarding, root, refs, targets.camera);
    BuildTours(*onBoarding, root, tutorial);
    WireCafeHint(*onBoarding, root, targets);
    go->SetActive(true);
}

}  // namespace Game::Content::Onboarding
