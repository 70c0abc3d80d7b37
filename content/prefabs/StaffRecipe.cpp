// The staff zone: standing still on it opens the staff screen, leaving it closes the screen.
#include "content/prefabs/PrefabParts.h"
#include "game/carrying/zones/SnapZone.h"

namespace Game::Content::Prefabs::Parts {

void StaffZone(const Placement& p, engine::Transform* parent) {
    engine::GameObject* go = Place(p, parent);
    go->SetActive(false);
    TriggerBox(go, p.size);
    go->AddComponent<ZorvStudio::ArcadeIdleSystem::SnapZone>();
    Look(go, engine::PrimitiveShape::Cube, engine::Vector3::zero, {p.size.x, 0.02f, p.size.z},
         engine::Color(0.55f, 0.35f, 0.9f, 0.6f));
    // A sign over the zone, shown once the tutorial is over (the tutorial's staff hint pops it in).
    engine::GameObject* marker = engine::GameObject::Create(p.name + "Marker", go->transform());
    Look(marker, engine::PrimitiveShape::Cylinder, {0.0f, 1.6f, 0.0f}, {0.7f, 0.08f, 0.7f},
         engine::Color(0.55f, 0.35f, 0.9f, 1.0f));
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts
