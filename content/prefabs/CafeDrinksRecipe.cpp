// The café's drink stand: once bought, every customer sent to a seat first walks to the stand
// nearest that seat, takes a drink and leaves its price there as one pickup, then sits and puts
// the drink by its plate.
#include <string>

#include "content/prefabs/PrefabParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/characters/cafe/CafeCustomerManager.h"

namespace Game::Content::Prefabs::Parts {

namespace {

namespace Idle = ZorvStudio::ArcadeIdleSystem;
using engine::Color;
using engine::Vector3;

// Customers stand this far south of the stand; their money lands a metre further out.
const Vector3 kCustomerOffset(0.0f, 0.0f, -1.0f);
const Vector3 kMoneyOffset(0.0f, 0.05f, -2.0f);

}  // namespace

void CafeDrinks(const Placement& p, const LevelCatalogue& catalogue, engine::Transform* parent) {
    auto* building = BuildingRoot<Scripts::Building>(p, catalogue, parent);
    engine::GameObject* go = building->gameObject();
    engine::GameObject* open = engine::GameObject::Create(p.name + "Open", go->transform());
    Look(open, engine::PrimitiveShape::Cube, {0.0f, 0.5f, 0.5f}, {2.0f, 1.0f, 0.8f}, Color(0.2f, 0.55f, 0.85f, 1.0f));
    for (int i = 0; i < 3; ++i)
        Look(open, engine::PrimitiveShape::Cylinder, {i * 0.5f - 0.5f, 1.15f, 0.5f}, {0.22f, 0.15f, 0.22f},
             Color(0.85f, 0.2f, 0.2f, 1.0f));
    building->buildingObjects.push_back({{open}, {}});

    engine::GameObject* point = engine::GameObject::Create(p.name + "Point", go->transform());
    point->transform()->SetPosition(p.position + kCustomerOffset);
    engine::GameObject* money = engine::GameObject::Create(p.name + "MoneyArea", go->transform());
    money->transform()->SetPosition(p.position + kMoneyOffset);
    auto* scatter = point->AddComponent<Idle::PointRandomizer>();
    scatter->mainPoint = money->transform();
    scatter->moneySpawnPoint = point->transform();
    scatter->rangeX = 0.8f;
    scatter->rangeZ = 0.3f;
    go->SetActive(true);
}

void LinkCafeDrinks(const LevelLayout& layout, engine::Transform* root) {
    auto* manager = root->gameObject()->GetComponentInChildren<Scripts::CafeCustomerManager>(true);
    for (const Placement& p : layout.placements) {
        if (p.prefab != "CafeDrinks") continue;
        engine::GameObject* go = ChildNamed(root, p.name);
        auto* building = go ? go->GetComponent<Scripts::Building>() : nullptr;
        auto* point = go ? go->GetComponentInChildren<Idle::PointRandomizer>(true) : nullptr;
        if (!manager || !building || !point) {
            engine::Log::Error(engine::StrCat("Level1: \"", p.name, "\" has no café customer manager to serve"));
            continue;
        }
        manager->drinkPointRandomizer.emplace_back(point);
        // Bought now or in an earlier session, seated customers fetch a drink first.
        engine::Ref<Scripts::CafeCustomerManager> ref(manager);
        building->onPersistUnlocked.Attach(manager, [ref] {
            if (ref) ref.Get()->MakeDrinkAvailable();
        });
    }
}

}  // namespace Game::Content::Prefabs::Parts
