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
    go->SetActive(true);
}

}  // namespace Game::Content::Prefabs::Parts
