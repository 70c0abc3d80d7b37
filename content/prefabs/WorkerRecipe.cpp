// The hire zone: once bought, a hired worker walks in and carries pizzas between the storages the
// placement names. The level's worker manager and its two work-area registries come with it.
#include <string>

#include "content/models/ModelLibrary.h"
#include "content/prefabs/PrefabParts.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/AIManagerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/characters/staff/AreaController.h"
#include "game/characters/staff/StorageComplete.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/LayerManager.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Vector3;

// A worker carrying pizzas in its room: body, agent, brain and its own stack.
engine::Prefab Worker(const std::string& name, const std::shared_ptr<Idle::WorkerItem>& record,
                      Scripts::WorkerType type = Scripts::WorkerType::Factory,
                      Scripts::Managers::RoomType room = Scripts::Managers::RoomType::Factory,
                      engine::Color color = engine::Color(0.55f, 0.8f, 0.45f, 1.0f)) {
    // The record holds this template: a weak link, so the two do not keep each other alive.
    std::weak_ptr<Idle::WorkerItem> weak = record;
    // Runs once for each worker spawned, with its settings captured by value. The record is locked
    // at spawn time; if it no longer exists, item is null and both the stack and the brain receive
    // that null.
    return engine::Prefab(name, [name, weak, type, room, color](engine::Transform* parent) {
        std::shared_ptr<Idle::WorkerItem> item = weak.lock();
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        // Kept inactive while the parts are added and pointed at each other, then switched on as
        // the last step, so no component goes active with half its references set.
        go->SetActive(false);
        // Without a layer manager, or with a negative index from it, the worker keeps the layer it
        // was created with.
        if (auto* layers = Scripts::Managers::LayerManager::Instance(); layers && layers->GetWorkerIndex() >= 0)
            go->SetLayer(layers->GetWorkerIndex());
        // Kinematic, so forces and gravity leave the body alone and do not compete with the agent
        // that walks it.
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* character = go->AddComponent<Scripts::Character>();
        engine::GameObject* model = engine::GameObject::Create(name + "Model", go->transform());
        auto* animator = model->AddComponent<Scripts::CharacterAnimator>();
        // The animator sits on the model child, apart from the root that carries the agent, body
        // and collider.
        animator->animator = model->AddComponent<engine::Animator>();
        character->characterAnimator = animator;
        Look(model, engine::PrimitiveShape::Capsule, Vector3(0.0f, 0.52f, 0.0f), {0.8f, 0.5f, 0.8f}, color);
        // The café's workers wear their own apron colour over the shared model.
        if (type == Scripts::WorkerType::Factory) Models::ModelLibrary::Shared().Dress("Worker", go);
        auto* brain = go->AddComponent<Scripts::AIWorkerEasyBrain>();
        engine::GameObject* stackObject = engine::GameObject::Create(name + "Stack", go->transform());
        stackObject->transform()->SetLocalPosition({0.0f, 0.45f, 0.55f});  // in the arms
        auto* stack = stackObject->AddComponent<Idle::IdleStack>();
        stack->character = character;
        stack->characterItem = item;
        stack->collectibleCurrencies = {CurrencyNamed("pizza")};
        // The stack point and the group are both children of the stack object, so the carried
        // pizzas' anchors keep their place in the arms as the worker moves.
        stack->firstStackTransform =
            engine::GameObject::Create(name + "StackPoint", stackObject->transform())->transform();
        stack->groupObject = engine::GameObject::Create(name + "StackGroup", stackObject->transform());
        // Character and stack refer to each other: the stack got its character above, and this
        // sets the way back.
        character->SetIdleStack(stack);
        brain->characterItem = item;
        brain->stacker = stack;
        brain->navMeshAgent = agent;
        brain->_character = character;
        brain->workerType = type;
        brain->roomType = room;
        // Matches the Room2 registry that WorkerHire makes for the café. A factory worker gets no
        // area here, because its half of the hall is not known when the template is built.
        if (type == Scripts::WorkerType::Cafe) brain->areaType = Scripts::AreaType::Room2;
        go->SetActive(true);
        return go;
    });
}

// The manager: walks to the first sleeping chef and wakes it; dozes off when left alone.
engine::Prefab Manager(const std::shared_ptr<Idle::WorkerItem>& record, float lazyTime) {
    // Weak for the same reason as in Worker: the record stores this prefab as its template, and a
    // strong capture would form a cycle that is never freed.
    std::weak_ptr<Idle::WorkerItem> weak = record;
    return engine::Prefab("Manager", [weak, lazyTime](engine::Transform* parent) {
        std::shared_ptr<Idle::WorkerItem> item = weak.lock();
        engine::GameObject* go = engine::GameObject::Create("Manager", parent);
        go->SetActive(false);
        go->SetTag(Scripts::Saucer::kManagerTag);
        if (auto* layers = Scripts::Managers::LayerManager::Instance(); layers && layers->GetWorkerIndex() >= 0)
            go->SetLayer(layers->GetWorkerIndex());
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.0f, 0.5f});
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* character = go->AddComponent<Scripts::Character>();
        engine::GameObject* model = engine::GameObject::Create("ManagerModel", go->transform());
        auto* animator = model->AddComponent<Scripts::CharacterAnimator>();
        animator->animator = model->AddComponent<engine::Animator>();
        character->characterAnimator = animator;
        Look(model, engine::PrimitiveShape::Capsule, Vector3(0.0f, 0.52f, 0.0f), {0.8f, 0.5f, 0.8f},
             engine::Color(0.3f, 0.4f, 0.85f, 1.0f));
        Look(model, engine::PrimitiveShape::Cube, Vector3(0.0f, 0.75f, 0.42f), {0.15f, 0.35f, 0.05f},
             engine::Color(0.85f, 0.15f, 0.2f, 1.0f));
        // Unlike a worker, the manager gets no stack, so its brain is given just the record,
        // agent, character and idle time.
        auto* brain = go->AddComponent<Scripts::AIManagerBrain>();
        brain->characterItem = item;
        brain->navMeshAgent = agent;
        brain->_character = character;
        brain->lazyTime = lazyTime;
        go->SetActive(true);
        return go;
    });
}

}  // namespace

// Builds the hire in two stages. Here the manager object, its worker groups, its registries and
// the buy zone are made; the manager object is left inactive until LinkHiredStaff has attached the
// storages and turns it on. That second call therefore has to follow once the level's storages are
// placed.
void WorkerHire(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    // The manager first, so its registries exist before the hire zone's building reads its record.
    engine::GameObject* managerObject = engine::GameObject::Create("WorkerManager", parent);
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<Scripts::WorkerManager>();
    manager->dontDestroy = false;
    std::shared_ptr<Idle::WorkerItem> item = catalogue.Worker(p.hire);
    item->itemTemplate = Worker(p.name + "Worker", item);
    Scripts::WorkerManager::WorkerAreaGroup group;
    // The same level value is passed to SpawnWorkerEasy below and set on each link in
    // LinkHiredStaff, so change them together.
    group.gameAreaLevel = Idle::GameAreaLevel::Pizza;
    group.workerGroups.push_back({item, parent});
    // Group 1 is the café's worker, group 2 the manager.
    std::shared_ptr<Idle::WorkerItem> cafeWorker = catalogue.Worker("cafe_worker");
    if (cafeWorker)
        cafeWorker->itemTemplate = Worker("CafeWorker", cafeWorker, Scripts::WorkerType::Cafe,
                                          Scripts::Managers::RoomType::Cafe, engine::Color(0.95f, 0.55f, 0.2f, 1.0f));
    // Added even when the catalogue has no café worker. The empty entry holds index 1, so the
    // manager stays at index 2 rather than sliding down into the café's place.
    group.workerGroups.push_back({cafeWorker, parent});
    // Inside this block the name manager means the catalogue record and hides the WorkerManager
    // component of the same name.
    if (std::shared_ptr<Idle::WorkerItem> manager = catalogue.Worker("manager")) {
        // A record with no entry in lazyTimes falls back to 10.
        auto lazy = catalogue.lazyTimes.find(manager->id);
        manager->itemTemplate = Manager(manager, lazy != catalogue.lazyTimes.end() ? lazy->second : 10.0f);
        group.workerGroups.push_back({manager, parent});
    }
    // Hires alternate between the two halves of the hall; both serve the same storages here.
    for (Scripts::AreaType half : {Scripts::AreaType::Room1Left, Scripts::AreaType::Room1Right}) {
        // Both halves' objects share one name, so areaType is what tells them apart. As children
        // of the manager object they stay inactive until it is switched on.
        auto* area = engine::GameObject::Create(p.name + "Area", managerObject->transform())
                         ->AddComponent<Scripts::AreaController>();
        area->areaType = half;
        group.areaControllers.emplace_back(area);
    }
    // The café's own registry: its tables and window, served from the machine's output.
    auto* cafe =
        engine::GameObject::Create("CafeArea", managerObject->transform())->AddComponent<Scripts::AreaController>();
    cafe->areaType = Scripts::AreaType::Room2;
    group.areaControllers.emplace_back(cafe);
    // The list takes a copy of the group, so this has to come after the last worker group and
    // registry are added; later changes to the local group would not reach the manager.
    manager->workerAreaGroups = {group};

    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    building->tutorialTarget = building->transform();
    // Bought now or in an earlier session, the hire walks in.
    engine::Ref<Scripts::WorkerManager> ref(manager);
    // The handler holds a checked reference instead of the bare pointer, so an unlock that arrives
    // after the manager is gone does nothing.
    building->onPersistUnlocked.Attach(manager, [ref] {
        if (ref) ref.Get()->SpawnWorkerEasy(Idle::GameAreaLevel::Pizza);
    });
    // Switched on after the handler is attached, so an unlock raised as the building starts is not
    // missed.
    building->gameObject()->SetActive(true);
}

// Runs after placement because a hire may name storages that are placed later than itself.
// Placements without a hire are skipped, and so is a hire when no manager exists under the root.
void LinkHiredStaff(const LevelLayout& layout, engine::Transform* root) {
    for (const Placement& p : layout.placements) {
        if (p.hire.empty()) continue;
        // The search includes inactive objects, which it must, since WorkerHire leaves the manager
        // switched off.
        auto* manager = root->gameObject()->GetComponentInChildren<Scripts::WorkerManager>(true);
        if (!manager) continue;
        for (const std::string& name : p.storages) {
            Idle::Storage* storage = nullptr;
            // Looks through the whole level, inactive storages included. The loop does not stop at
            // a match, so if two storages share a name the last one found is used.
            for (Idle::Storage* s : root->gameObject()->GetComponentsInChildren<Idle::Storage>(true))
                if (s->gameObject()->name() == name) storage = s;
            if (!storage) {
                engine::Log::Error(
                    engine::StrCat("Level1: \"", p.name, "\" names the storage \"", name, "\", which the level lacks"));
                // A wrong name costs only that storage: the remaining names are still linked and
                // the manager is still switched on.
                continue;
            }
            // Each half of the hall's registry takes it as the level starts.
            for (Scripts::AreaType half : {Scripts::AreaType::Room1Left, Scripts::AreaType::Room1Right}) {
                // One link per half, so a placement naming two storages adds four components, two
                // on each storage.
                auto* complete = storage->gameObject()->AddComponent<Scripts::StorageComplete>();
                complete->storage = storage;
                complete->areaType = half;
                complete->gameAreaLevel = Idle::GameAreaLevel::Pizza;
                // These links register at start, whereas LinkYard leaves this flag alone for the
                // courier counter and registers it from the dock's unlock event instead.
                complete->useOnStart = true;
            }
        }
        // Done after the links are added; the registries under the manager become active along
        // with it.
        manager->gameObject()->SetActive(true);
    }
}

}  // namespace Game::Content::Prefabs::Parts
