/*
 * Sets the texture tiling from the object's scale, the theme's multiplier and its own, at start
 * and at each enabling. Code that resizes the object while it is enabled has to call Remap itself.
 */
#include "game/shell/world/MaterialTileRemapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "game/buildings/EnvironmentChanger.h"

namespace Game::Scripts {

void MaterialTileRemapper::Remap() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Log::Error(
            engine::StrCat("MaterialTileRemapper on '", gameObject()->name(), "': no renderer; nothing tiled."));
        return;
    }
    EnvironmentChanger* themes = EnvironmentChanger::Instance();
    const float m = themes ? themes->GetEnvironmentGroup().tileMapMultiplier : 1.0f;
    const engine::Vector3 scale = transform()->localScale();
    engine::Material* material = renderer->material();
    // Computed afresh from the scale, so repeated calls do not add up. Theme 2, scale x 3 and z 4,
    // own multiplier 0.5 give a tiling of 3 by 4.
    material->SetTextureScale(engine::Material::kMainTex,
                              {m * scale.x * tileMapMultiplier, tileMapMultiplier * m * scale.z});
    if (useOffset) material->SetMainTextureOffset(offset);
}

}  // namespace Game::Scripts
