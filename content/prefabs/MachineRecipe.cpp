// The pizza machine and the worker buildings it sells. The line runs along the machine's local x:
// dough dropped at its start rides a carrier past the topping stations and the oven into the
// output at its end, which moves with the end as bought workers lengthen the line.
#include <string>
#include <utility>
#include <vector>

#include "content/prefabs/PrefabParts.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Waits.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/buildings/Producer.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/buildings/machine/ProducerAndMachineUpgradeController.h"
#include "game/buildings/machine/Saucer.h"
#include "game/buildings/machine/SaucersArea.h"
#include "game/buildings/machine/SlapHand.h"
#include "game/buildings/machine/SleepSoundManager.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/characters/player/Character.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/state/managers/Level.h"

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
    Look(belt, engine::PrimitiveShape::Cube, Vector3(0.0f, 0.45f, 0.5f), Vector3(1.0f, 0.1f, 1.0f),
         engine::Color(0.35f, 0.35f, 0.4f, 1.0f));
    return renderer;
}

// The slap hand's stroke, as its animation plays it: the slap lands, then the hand goes.
class SlapStroke final : public engine::MonoBehaviour {
public:
    void OnEnable() override { StartCoroutine(Stroke()); }

private:
    engine::Routine Stroke() {
        co_await engine::WaitForSeconds(0.1f);
        if (auto* hand = GetComponent<Scripts::SlapHand>()) hand->ParticleInstantiate();
        co_await engine::WaitForSeconds(0.3f);
        if (auto* hand = GetComponent<Scripts::SlapHand>()) hand->ObjectSetActiveFalse();
    }
};

const engine::Prefab& SlapParticle() {
    static const engine::Prefab particle("SlapParticle", [](engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("SlapParticle", parent);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->main.duration = 0.3f;
        ps->main.loop = false;
        return go;
    });
    return particle;
}

// A sauce chef who falls asleep when left alone: its wake-up trigger, 1.5 m behind its buy zone so
// the chef who paid does not stand in it, and the slap hand that wakes it.
void SauceChef(engine::GameObject* chef, const Placement& p) {
    auto* box = chef->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(1.2f, 1.0f, 1.2f));
    box->SetIsTrigger(true);
    auto* saucer = chef->AddComponent<Scripts::Saucer>();
    saucer->saucerIndex = p.saucer;
    saucer->saucerLazyTime = 10.0f;
    saucer->isWorking = true;  // counts while shown, so once bought
    engine::GameObject* hand = engine::GameObject::Create(p.name + "SlapHand", chef->transform());
    hand->SetActive(false);
    hand->transform()->SetLocalPosition(Vector3(0.5f, 0.6f, -0.4f));
    Look(hand, engine::PrimitiveShape::Sphere, Vector3::zero, {0.3f, 0.3f, 0.3f},
         engine::Color(1.0f, 0.75f, 0.6f, 1.0f));
    auto* slap = hand->AddComponent<Scripts::SlapHand>();
    slap->slapParticle = SlapParticle();
    slap->particleTransform = hand->transform();
    hand->AddComponent<SlapStroke>();
    saucer->slapHand = hand;
}

// The ride on the belt: its trigger grows with the belt; a hidden marker rides the path and a seat
// follows it, which the chef is parented to while it rides.
void BeltRide(Scripts::Machine& machine, engine::Spline* path, engine::MeshRenderer& belt) {
    const std::string name = machine.gameObject()->name();
    engine::GameObject* go = engine::GameObject::Create(name + "Ride", belt.transform());
    go->transform()->SetLocalPosition(Vector3(0.0f, 0.5f, 0.5f));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(1.0f, 1.0f, 1.0f));
    box->SetIsTrigger(true);
    auto* ride = go->AddComponent<Scripts::PlayerTranslate>();
    engine::GameObject* marker = engine::GameObject::Create(name + "RideMarker", machine.transform());
    auto* follower = marker->AddComponent<engine::SplineFollower>();
    follower->SetSpline(path);
    follower->SetEnabled(false);
    follower->onEndReached.Attach(ride, &Scripts::PlayerTranslate::OnEndReached);
    engine::GameObject* seat = engine::GameObject::Create(name + "RideSeat", machine.transform());
    auto* seatFollower = seat->AddComponent<Scripts::ObjectFollower>();
    seatFollower->cubeTransform = marker->transform();
    seatFollower->addY = machine.transform()->position().y;
    ride->cubeSplineController = follower;
    ride->machine = &machine;
    ride->followerTransform = seat->transform();
    machine.playerTranslate = ride;
}

// One carrier: it follows the path when handed a dough; its first event (the oven) is moved to
// the line's end by the machine, the others are the topping stations.
Scripts::MachineSlot* Carrier(Scripts::Machine* machine, engine::Spline* path, Idle::OutputStorage* output,
                              const MachineLine& line, int index) {
    engine::GameObject* go = engine::GameObject::Create(
        machine->gameObject()->name() + "Carrier" + std::to_string(index), machine->transform());
    auto* follower = go->AddComponent<engine::SplineFollower>();
    follower->SetSpline(path);
    follower->SetEnabled(false);
    auto* slot = go->AddComponent<Scripts::MachineSlot>();
    slot->machine = machine;
    slot->outputStorage = output;
    slot->splineController = follower;
    engine::Ref<Scripts::MachineSlot> ref(slot);
    const float ovenAt = line.ends.front() - Scripts::Machine::kFirstEventFromEnd;
    follower->AddTriggerAtDistance(ovenAt, [ref] {
        if (ref) ref.Get()->PizzaBake();
    });
    for (size_t m = 0; m < line.stations.size(); ++m) {
        const int station = static_cast<int>(m);
        follower->AddTriggerAtDistance(line.stations[m], [ref, station] {
            if (ref) ref.Get()->PizzaModelOpen(station);
        });
    }
    follower->onEndReached.Attach(slot, [ref] {
        if (ref) ref.Get()->OnEndReached();
    });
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
    BeltRide(*machine, path, *machine->tileRenderer.Get());
    machine->zonePoint = engine::GameObject::Create(p.name + "ZonePoint", lineObject->transform())->transform();

    // The chef drops dough just before the line's start and takes pizzas just past its end.
    const float reach = p.size.x * 0.5f + 0.3f;
    auto* input =
        StorageChild<Idle::InputStorage>(lineObject, p.name + "Input", Scripts::Character::kStorageLayer, p.size);
    input->transform()->SetLocalPosition(Vector3(-reach, 0.0f, 0.0f));
    input->currency = CurrencyNamed("dough");
    input->capacity = item.inputCapacity;
    input->isMachine = true;
    machine->inputStorage = input;
    Look(input->gameObject(), engine::PrimitiveShape::Cube, Vector3(0.0f, 0.3f, 0.0f), Vector3(1.2f, 0.6f, 1.2f),
         engine::Color(0.55f, 0.55f, 0.6f, 1.0f));
    auto* output =
        StorageChild<Idle::OutputStorage>(end, p.name + "Output", Scripts::Character::kOutputStorageLayer, p.size);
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
    chef->transform()->SetLocalPosition(Vector3(0.0f, 0.52f, p.saucer > 0 ? 1.5f : 0.0f));
    const engine::Color coat =
        p.saucer == 2 ? engine::Color(0.95f, 0.5f, 0.2f, 1.0f) : engine::Color(0.95f, 0.8f, 0.3f, 1.0f);
    Look(chef, engine::PrimitiveShape::Capsule, Vector3::zero, {0.8f, 0.5f, 0.8f}, coat);
    Look(chef, engine::PrimitiveShape::Cylinder, {0.0f, 0.6f, 0.0f}, {0.5f, 0.15f, 0.5f}, engine::Color::white);
    if (p.saucer > 0) SauceChef(chef, p);
    building->buildingObjects.push_back({{chef}, {}});
    go->SetActive(true);
}

namespace {

// Walking along the line's back, behind the stations, wakes every chef of the line in turn.
void SaucersAlong(Scripts::Machine& machine, const std::vector<engine::Ref<Scripts::Saucer>>& saucers,
                  const MachineLine& line) {
    const float first = line.stations.empty() ? 0.0f : line.stations.front();
    const float last = line.stations.empty() ? line.ends.back() : line.stations.back();
    engine::GameObject* go =
        engine::GameObject::Create(machine.gameObject()->name() + "SaucersArea", machine.transform());
    go->transform()->SetLocalPosition(Vector3((first + last) * 0.5f, 0.5f, kBeltWidth));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(last - first + 2.0f, 1.0f, 0.8f));
    box->SetIsTrigger(true);
    go->AddComponent<Scripts::SaucersArea>()->saucers = saucers;
}

// The level's snoring, once it has sauce chefs.
void LevelSleepSounds(engine::Transform* root) {
    auto* level = root->gameObject()->GetComponent<Scripts::Managers::Level>();
    if (!level || level->sleepSoundManager || !root->gameObject()->GetComponentInChildren<Scripts::Saucer>(true))
        return;
    engine::GameObject* go = engine::GameObject::Create("SleepSoundManager", root);
    auto* sounds = go->AddComponent<Scripts::SleepSoundManager>();
    sounds->soundRange = 2.0f;
    level->sleepSoundManager = sounds;
    // The manager's snoring too, once one is hired.
    if (auto* workers = root->gameObject()->GetComponentInChildren<Scripts::WorkerManager>(true))
        workers->sleepSoundManager = sounds;
}

}  // namespace

void LinkMachineWorkers(const LevelLayout& layout, engine::Transform* root) {
    for (const Placement& p : layout.placements) {
        if (p.workers.empty()) continue;
        engine::GameObject* go = ChildNamed(root, p.name);
        Scripts::Machine* machine = go ? go->GetComponentInChildren<Scripts::Machine>(true) : nullptr;
        if (!machine) continue;
        std::vector<engine::Ref<Scripts::Saucer>> saucers;
        for (size_t i = 0; i < p.workers.size(); ++i) {
            engine::GameObject* workerObject = ChildNamed(root, p.workers[i]);
            Scripts::Building* worker = workerObject ? workerObject->GetComponent<Scripts::Building>() : nullptr;
            if (!worker) continue;
            machine->workerBuildings.emplace_back(worker);
            machine->workerModels.emplace_back(worker->transform());
            engine::Ref<Scripts::Machine> ref(machine);
            const int sauce = static_cast<int>(i) + 1;
            Scripts::Saucer* saucer = workerObject->GetComponentInChildren<Scripts::Saucer>(true);
            // The machine's unlock is a forced one, which shows no hint: the payment's end does,
            // before the machine puts the target aside.
            worker->onDelayedUnlock.Attach(worker, [](Scripts::Building* b) {
                if (b) b->ShowZoneCompleteOnboarding(b->tutorialTarget.Get());
            });
            worker->onDelayedUnlock.Attach(machine, &Scripts::Machine::OnNewUnlock);
            // A bought worker lengthens the line once; an owned one (also after a restart) adds its sauce.
            worker->onUnlocked.Attach(machine, [ref] {
                if (ref) ref.Get()->IncreaseRoadSize();
            });
            if (!saucer) {
                worker->onPersistUnlocked.Attach(machine, [ref, sauce] {
                    if (ref) ref.Get()->SauceTrue(sauce);
                });
                continue;
            }
            saucer->machine = machine;
            saucers.emplace_back(saucer);
            worker->onPersistUnlocked.Attach(saucer, &Scripts::Saucer::OnPersistComplete);
            saucer->onSleep.Attach(saucer, &Scripts::Saucer::OnSleepTutorial);
            saucer->onWakeUp.Attach(saucer, &Scripts::Saucer::OnWakeUpTutorial);
            // The first chef bought falls asleep at once, and the tutorial shows how to wake it.
            if (i == 0) worker->onUnlocked.Attach(saucer, &Scripts::Saucer::ReadyTutorial);
        }
        if (!saucers.empty()) SaucersAlong(*machine, saucers, *p.line);
    }
    LevelSleepSounds(root);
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
            if (auto* machine = go->GetComponentInChildren<Scripts::Machine>(true))
                machines.emplace_back(building, machine);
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
