// A café table, bought in its buy zone: the chef drops pizzas on it, the table hands the newest to
// each seated customer still waiting, and the seats, one group, pay together: the pooled money
// jumps out as pickups on the table's south side once everyone has eaten.
#include <cmath>
#include <string>

#include "content/prefabs/PrefabParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/player/Character.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Vector3;

const engine::Color kTableColor(0.95f, 0.95f, 0.92f, 1.0f);
const engine::Color kChairColor(0.3f, 0.55f, 0.75f, 1.0f);
constexpr float kSeatGap = 1.1f;  // seats sit this far north and south of the table's middle

// Seat k of n: alternately north and south of the table, in pairs along it, facing the table.
Vector3 SeatOffset(int k, int n) {
    const int pairs = (n + 1) / 2;
    const float along = (static_cast<float>(k / 2) - (pairs - 1) * 0.5f) * 0.9f;
    return {along, 0.0f, k % 2 == 0 ? kSeatGap : -kSeatGap};
}

}  // namespace

void CafeTable(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();
    engine::GameObject* open = engine::GameObject::Create(p.name + "Open", go->transform());
    const int seats = std::max(1, p.seats);
    const float length = std::max(1.6f, 0.9f * static_cast<float>((seats + 1) / 2) + 0.4f);
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.75f, 0.0f}, {length, 0.08f, 1.2f}, kTableColor);
    Look(open, engine::PrimitiveShape::Cylinder, {0.0f, 0.37f, 0.0f}, {0.3f, 0.37f, 0.3f},
         engine::Color(0.4f, 0.4f, 0.45f, 1.0f));

    // The drop: the chef (or a café worker) standing at the table fills it.
    auto* input = StorageChild<Idle::InputStorage>(open, p.name + "Input", Scripts::Character::kStorageLayer, p.size);
    input->currency = CurrencyNamed("pizza");
    input->capacity = p.capacity > 0 ? p.capacity : 12;
    input->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});

    auto* desk = open->AddComponent<Scripts::CustomerDesk>();
    desk->inputStorage = input;
    auto* group = open->AddComponent<Scripts::ChairGroup>();
    // The money lands south of the table, on the chef's side.
    engine::GameObject* moneyArea = engine::GameObject::Create(p.name + "MoneyArea", open->transform());
    moneyArea->transform()->SetLocalPosition({0.0f, 0.05f, -kSeatGap - 1.3f});
    auto* scatter = moneyArea->AddComponent<Idle::PointRandomizer>();
    scatter->mainPoint = moneyArea->transform();
    scatter->moneySpawnPoint = moneyArea->transform();
    scatter->rangeX = length * 0.5f;
    scatter->rangeZ = 0.4f;
    for (int k = 0; k < seats; ++k) {
        const Vector3 at = SeatOffset(k, seats);
        engine::GameObject* seat =
            engine::GameObject::Create(p.name + "Seat" + std::to_string(k + 1), open->transform());
        seat->transform()->SetLocalPosition(at);
        // Seated customers face the table.
        seat->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, at.z > 0.0f ? 180.0f : 0.0f, 0.0f));
        Look(seat, engine::PrimitiveShape::Cube, {0.0f, 0.22f, 0.0f}, {0.5f, 0.44f, 0.5f}, kChairColor);
        Look(seat, engine::PrimitiveShape::Cube, {0.0f, 0.65f, -0.25f}, {0.5f, 0.6f, 0.08f}, kChairColor);
        auto* plate = seat->AddComponent<Scripts::Plate>();
        plate->sitTransform = seat->transform();
        engine::GameObject* onTable =
            engine::GameObject::Create(p.name + "Plate" + std::to_string(k + 1), open->transform());
        onTable->transform()->SetLocalPosition({at.x, 0.8f, at.z * 0.35f});
        Look(onTable, engine::PrimitiveShape::Cylinder, engine::Vector3::zero, {0.45f, 0.02f, 0.45f},
             engine::Color::white);
        plate->plateTransform = onTable->transform();
        plate->pizzaTransform = onTable->transform();
        plate->drinkTransform =
            engine::GameObject::Create(p.name + "Drink" + std::to_string(k + 1), onTable->transform())->transform();
        plate->customerDesk = desk;
        plate->chairGroup = group;
        plate->pointRandomizers.emplace_back(scatter);
        desk->plates.emplace_back(plate);
        group->plates.emplace_back(plate);
    }
    // A pizza dropped on the table reaches a customer who already waits.
    engine::Ref<Scripts::CustomerDesk> deskRef(desk);
    input->onAddItem.Attach(desk, [deskRef](Idle::ResourceItem*) {
        if (deskRef) deskRef.Get()->TryToSplit();
    });
    // Bought now or in an earlier session, its seats are offered to the café's customers.
    building->onPersistUnlocked.Attach(desk, [deskRef] {
        if (deskRef) deskRef.Get()->AddAvailablePlates();
    });
    building->buildingObjects.push_back({{open}, {}});
    input->gameObject()->SetActive(true);
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts
