/*
 * Keeps a part's look, collider and recorded type in step. ChangeMaterial applies a new look,
 * records it and raises the event, while ForceActive reapplies the active look silently. Collider
 * changes pass through one helper, so disableCollider covers them all.
 */
#include "game/buildings/MaterialChanger.h"

#include <stdexcept>

namespace Game::Scripts {

void MaterialChanger::ChangeMaterial(MaterialType mt) {
    if (mt == materialType) return;
    switch (mt) {
        // Changes nothing visible, yet None is still recorded and the event is raised.
        case MaterialType::None:
            break;
        case MaterialType::Transparent:
            SetCollider(false);
            // Only this look switches the related item on; the other cases leave it as it is.
            SetRelatedItem(true);
            SetMaterial(transparentMaterial);
            break;
        case MaterialType::Passive:
            SetCollider(true);
            SetMaterial(passiveMaterial);
            break;
        case MaterialType::Active:
            SetCollider(true);
            SetMaterial(activeMaterial);
            break;
        default:
            throw std::out_of_range("mt");
    }
    // Recorded before the event so that listeners read the new type. A throw above leaves the old
    // one in place.
    materialType = mt;
    onMaterialChanged.Raise();
}

void MaterialChanger::ForceActive() {
    materialType = MaterialType::Active;
    SetCollider(true);
    SetMaterial(activeMaterial);
}

void MaterialChanger::SetRelatedItem(bool state) {
    if (engine::GameObject* go = relatedItem.Get()) go->SetActive(state);
}

void MaterialChanger::SetCollider(bool state) {
    if (disableCollider) return;
    if (engine::Collider* c = col.Get()) c->SetEnabled(state);
}

void MaterialChanger::SetMaterial(const std::shared_ptr<engine::Material>& material) {
    for (const auto& ref : renderers)
        if (engine::Renderer* r = ref.Get()) r->sharedMaterial = material;
}

}  // namespace Game::Scripts
