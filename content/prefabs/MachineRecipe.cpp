// The pizza machine and the worker buildings it sells. The line runs along the machine's local x:
// dough dropped at its start rides a carrier past the topping stations and the oven into the
// output at its end, which moves with the end as bought workers lengthen the line.
#include <string>
#include <utility>
#include <vector>

#include "content/prefabs/PrefabParts.h"
#include "engine/core/Material.h"
#include "engine/core/Renderer.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/buildings/machine/ProducerAndMachineUpgradeController.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/Character.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Vector3;

constexpr float kBeltWidth = 1.2f;

// The pairing's timings are the buildings' own levels: the dough table's period and the machine's
// take, read from their records each time the pairing is applied.
class LevelTimings final : public Scripts::ProducerAndMachineUpgradeController {
public:
    void CheckUpgradeData() override {
        for (Scripts::CustomProducerUpgradeData& entry : upgradeData)
            for (const Scripts::MachineProducerPair& pair : pairs) {
                if (Scripts::Producer* producer = pair.producer.Get()) {
                    producer->Init();
                    if (producer->persistData) entry.producerDuration = producer->persistData->produceDuration;
                }
                if (Scripts::Building* machine = pair.machineBuilding.Get()) {
                    machine->Init();
                    if (machine->persistData) entry.machineTakeDuration = machine->persistData->produceDuration;
                }
            }
        ProducerAndMachineUpgradeController::CheckUpgradeData();
    }
};

// The belt: the machine scales this object's z to the line's length and scrolls its second
// material; the slab under it starts at the line's start, so it grows one way only.
engine::MeshRenderer* Belt(engine::GameObject* line) {
    engine::GameObject* belt = engine::GameObject::Create(line->name() + "Belt", line->transform());
    belt->transform()->SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    belt->transform()->SetLocalScale(Vector3(kBeltWidth, 1.0f, 1.0f));
    auto* renderer = belt->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
    Look(belt, engine::PrimitiveShape::Cube, Vector3(0.0f, 0.45f, 0.5f), Vector3(1.0f, 0.1f, 1.0f), engine::Color(0.35f, 0.35f, 0.4f, 1.0f));
    return renderer;
}

// One carrier: it follows the path when handed a dough; its first event (the oven) is moved to
// the line's end by the machine, the others are the topping stations.
Scripts::MachineSlot* Carrier(Scripts::Machine* machine, engine::Spline* path, Idle::OutputStorage* output,
                              const MachineLine& line, int index) {
    engine::GameObject* go = engine::GameObject::Create(machine->gameObject()->name() + "Carrier" + std::to_string(index),
                                                        machine->transform());
    auto* follower = go->AddComponent<engine::SplineFollower>();
    follower->SetSpline(path);
    follower->SetEnabled(false);
    auto* slot = go->AddComponent<Scripts::MachineSlot>();
    slot->machine = machine;
    slot->outputStorage = output;
    slot->splineController = follower;
    engine::Ref<Scripts::MachineSlot> ref(slot);
    const float ovenAt = line.ends.front() - Scripts::Machine::kFirstEventFromEnd;
    follower->AddTriggerAtDistance(ovenAt, [ref] { if (ref) ref.Get()->PizzaBake(); });
    for (size_t m = 0; m < line.stations.size(); ++m) {
        const int station = static_cast<int>(m);
        follower->AddTriggerAtDistance(line.stations[m], [ref, station] { if (ref) ref.Get()->PizzaModelOpen(station); });
    }
    follower->onEndReached.Attach(slot, [ref] { if (ref) ref.Get()->OnEndReached(); });
    return slot;
}

}  // namespace

void PizzaMachine(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();
    const MachineLine& line = *p.line;
    const auto& item = *building->buildingItem;

    engine::GameObject* lineObject = engine::GameObject::Create(p.name + "Line", go->transform());
    lineObject->SetActive(false);
    auto* machine = lineObject->AddComponent<Scripts::Machine>();
    machine->isFirstMachine = true;
    machine->pizzaTime = item.produceDuration;
    machine->speedMultiplier = line.speed;
    machine->tutorialSpeed = line.tutorialSpeed;
    machine->tileSizes = line.lengths;
    machine->endSizes = line.ends;
    machine->bakedPizza = CurrencyNamed("pizza");
    // The machine's own sauce always; each worker's once its building is bought.
    machine->sauces.assign(line.stations.empty() ? 1 : line.stations.size(), false);
    machine->sauces[0] = true;

    engine::GameObject* pathObject = engine::GameObject::Create(p.name + "Path", lineObject->transform());
    auto* path = pathObject->AddComponent<engine::Spline>();
    path->SetType(engine::SplineType::Linear);
    path->AddPoint(engine::GameObject::Create(p.name + "Start", pathObject->transform())->transform());
    engine::GameObject* end = engine::GameObject::Create(p.name + "End", pathObject->transform());
    end->transform()->SetLocalPosition(Vector3(line.ends.front(), 0.0f, 0.0f));
    path->AddPoint(end->transform());
    machine->lineSpline = path;
    machine->splineEndPoint = end->transform();
    machine->tileRenderer = Belt(lineObject);
    machine->zonePoint = engine::GameObject::Create(p.name + "ZonePoint", lineObject->transform())->transform();

    // The chef drops dough just before the line's start and takes pizzas just past its end.
    const float reach = p.size.x * 0.5f + 0.3f;
    auto* input = StorageChild<Idle::InputStorage>(lineObject, p.name + "Input", Scripts::Character::kStorageLayer, p.size);
    input->transform()->SetLocalPosition(Vector3(-reach, 0.0f, 0.0f));
    input->currency = CurrencyNamed("dough");
    input->capacity = item.inputCapacity;
    input->isMachine = true;
    machine->inputStorage = input;
    Look(input->gameObject(), engine::PrimitiveShape::Cube, Vector3(0.0f, 0.3f, 0.0f), Vector3(1.2f, 0.6f, 1.2f),
         engine::Color(0.55f, 0.55f, 0.6f, 1.0f));
    auto* output = StorageChild<Idle::OutputStorage>(end, p.name + "Output", Scripts::Character::kOutputStorageLayer, p.size);
    output->transform()->SetLocalPosition(Vector3(reach, 0.0f, 0.0f));
    output->currency = machine->bakedPizza;
    output->capacity = item.outputCapacity;
    output->isMachineOutput = true;
    output->machine = machine;
    Look(output->gameObject(), engine::PrimitiveShape::Cube, Vector3(0.0f, 0.25f, 0.0f), Vector3(1.2f, 0.5f, 1.2f),
         engine::Color(0.8f, 0.5f, 0.3f, 1.0f));
    for (int i = 0; i < line.carriers; ++i) machine->machineSlots.emplace_back(Carrier(machine, path, output, line, i));
    input->gameObject()->SetActive(true);
    output->gameObject()->SetActive(true);

    building->buildingObjects.push_back({{lineObject}, {}});
    go->SetActive(true);
}

void MachineWorker(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();
    // The machine brings the zone of the worker on sale to this point and unlocks it a moment later.
    building->useDelayedUnlock = true;
    building->snapPoint = go->transform();
    // Bought after the tutorial, the chef gets the short zone-complete show.
    building->tutorialTarget = go->transform();
    engine::GameObject* chef = engine::GameObject::Create(p.name + "Chef", go->transform());
    chef->transform()->SetLocalPosition(Vector3(0.0f, 0.52f, 0.0f));
    Look(chef, engine::PrimitiveShape::Capsule, Vector3::zero, {0.8f, 0.5f, 0.8f}, engine::Color(0.95f, 0.8f, 0.3f, 1.0f));
    Look(chef, engine::PrimitiveShape::Cylinder, {0.0f, 0.6f, 0.0f}, {0.5f, 0.15f, 0.5f}, engine::Color::white);
    building->buildingObjects.push_back({{chef}, {}});
    go->SetActive(true);
}

void LinkMachineWorkers(const LevelLayout& layout, engine::Transform* root) {
    for (const Placement& p : layout.placements) {
        if (p.workers.empty()) continue;
        engine::GameObject* go = ChildNamed(root, p.name);
        Scripts::Machine* machine = go ? go->GetComponentInChildren<Scripts::Machine>(true) : nullptr;
        if (!machine) continue;
        for (size_t i = 0; i < p.workers.size(); ++i) {
            engine::GameObject* workerObject = ChildNamed(root, p.workers[i]);
            Scripts::Building* worker = workerObject ? workerObject->GetComponent<Scripts::Building>() : nullptr;
            if (!worker) continue;
            machine->workerBuildings.emplace_back(worker);
            machine->workerModels.emplace_back(worker->transform());
            engine::Ref<Scripts::Machine> ref(machine);
            const int sauce = static_cast<int>(i) + 1;
            // The machine's unlock is a forced one, which shows no hint: the payment's end does,
            // before the machine puts the target aside.
            worker->onDelayedUnlock.Attach(worker, [](Scripts::Building* b) {
                if (b) b->ShowZoneCompleteOnboarding(b->tutorialTarget.Get());
            });
            worker->onDelayedUnlock.Attach(machine, &Scripts::Machine::OnNewUnlock);
            // A bought worker lengthens the line once; an owned one (also after a restart) adds its sauce.
            worker->onUnlocked.Attach(machine, [ref] { if (ref) ref.Get()->IncreaseRoadSize(); });
            worker->onPersistUnlocked.Attach(machine, [ref, sauce] { if (ref) ref.Get()->SauceTrue(sauce); });
        }
    }
}

void LinkUpgradeTimings(const LevelLayout& layout, engine::Transform* root) {
    std::vector<Scripts::Producer*> producers;
    std::vector<std::pair<Scripts::Building*, Scripts::Machine*>> machines;
    for (const Placement& p : layout.placements) {
        engine::GameObject* go = ChildNamed(root, p.name);
        if (!go) continue;
        if (p.prefab == "DoughTable")
            if (auto* producer = go->GetComponent<Scripts::Producer>()) producers.push_back(producer);
        if (auto* building = go->GetComponent<Scripts::Building>(); building && p.line)
            if (auto* machine = go->GetComponentInChildren<Scripts::Machine>(true)) machines.emplace_back(building, machine);
    }
    if (producers.empty() || machines.empty()) return;
    engine::GameObject* go = engine::GameObject::Create("UpgradeTimings", root);
    go->SetActive(false);
    auto* timings = go->AddComponent<LevelTimings>();
    for (Scripts::Producer* producer : producers) timings->buildings.emplace_back(producer);
    for (auto [building, machine] : machines) {
        timings->buildings.emplace_back(building);
        // The machine is the hall's own, so its timings hold from the start.
        timings->upgradeData.push_back({building, 0.0f, 0.0f});
        for (Scripts::Producer* producer : producers) timings->pairs.push_back({producer, building, machine});
    }
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts
