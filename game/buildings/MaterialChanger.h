#pragma once
// Switches a building part's renderers between a transparent preview, a passive and an active look.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/Collider.h"
#include "game/carrying/MaterialType.h"

namespace Game::Scripts {

using MaterialType = ZorvStudio::ArcadeIdleSystem::MaterialType;

class MaterialChanger : public engine::Behaviour {
public:
    MaterialType materialType = MaterialType::None;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Ref<engine::Collider> col;
    engine::Ref<engine::GameObject> relatedItem;
    std::shared_ptr<engine::Material> transparentMaterial;
    std::shared_ptr<engine::Material> passiveMaterial;
    std::shared_ptr<engine::Material> activeMaterial;
    engine::Event<> onMaterialChanged;
    bool disableCollider = false;  // never touch the collider

    // Nothing for the current look; a value outside the enumeration throws std::out_of_range
    // naming "mt".
    void ChangeMaterial(MaterialType mt);
    // The active look again, without the unchanged test and without the event.
    void ForceActive();
    void SetRelatedItem(bool state);

private:
    void SetCollider(bool state);
    void SetMaterial(const std::shared_ptr<engine::Material>& material);
};

}  // namespace Game::Scripts
