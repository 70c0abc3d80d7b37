#pragma once
// The café entrance: walls while the café is locked; once it opens the walls fold away and the
// door rises into place.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Renderer.h"
#include "game/buildings/ToggleControl.h"
#include "game/state/catalogue/EnvironmentType.h"

namespace Game::Scripts {

struct EnvironmentRendererGroup {
    EnvironmentType type = EnvironmentType::Default;
    std::vector<engine::Ref<engine::GameObject>> openObjects;
    std::vector<engine::Ref<engine::Renderer>> openRenderers;
};

class IdleDoor : public engine::Behaviour {
public:
    std::vector<EnvironmentRendererGroup> rendererGroup;
    std::vector<engine::Ref<engine::GameObject>> hideObjects;
    std::vector<engine::Ref<engine::GameObject>> hideObjectsNotAnim;
    engine::Ref<engine::GameObject> doorObject;
    engine::Ref<engine::GameObject> sideWall;
    engine::Ref<ToggleControl> toggleControl;
    float hideDelay = 1.0f;
    float doorDelay = 1.0f;
    float duration = 0.9f;
    float duration2 = 0.7f;
    bool disableDefaultStart = false;

    void Start() override;
    void OnCafeUnlocked();

private:
    static bool CafeOpen();
    void SetOpen(bool open);
};

}  // namespace Game::Scripts
