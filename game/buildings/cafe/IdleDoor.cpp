/*
 * Switches the entrance between its walled and its open look. Start applies the saved state
 * without animation and picks the renderers and objects of the saved theme, while OnCafeUnlocked
 * plays the change with tweens. Both read the saved flag, so it must be set before the unlock
 * handler runs, or the toggle stays off and the walls stay up.
 */
#include "game/buildings/cafe/IdleDoor.h"

#include "engine/tween/TransformTweens.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool state) {
    if (engine::GameObject* o = go.Get()) o->SetActive(state);
}
}  // namespace

bool IdleDoor::CafeOpen() {
    Managers::PersistManager* persist = Managers::PersistManager::Instance();
    return persist && persist->isCafeUnlocked();
}

void IdleDoor::SetOpen(bool open) {
    if (ToggleControl* toggle = toggleControl.Get()) toggle->canWork = open;
}

void IdleDoor::Start() {
    Managers::PersistManager* persist = Managers::PersistManager::Instance();
    const EnvironmentType theme = persist ? persist->environmentType() : EnvironmentType::Default;
    for (const EnvironmentRendererGroup& group : rendererGroup) {
        const bool on = group.type == theme;
        for (const auto& r : group.openRenderers)
            if (engine::Renderer* renderer = r.Get()) renderer->enabled = on;
        for (const auto& go : group.openObjects) Show(go, on);
    }
    const bool open = CafeOpen();
    SetOpen(open);
    // With disableDefaultStart a locked café leaves walls and door as the scene has them; the
    // toggle and the theme are already applied by now.
    if (!open && disableDefaultStart) return;
    for (const auto& go : hideObjectsNotAnim) Show(go, !open);
    for (const auto& go : hideObjects) Show(go, !open);
    Show(doorObject, open);
    Show(sideWall, open);
}

void IdleDoor::OnCafeUnlocked() {
    const bool open = CafeOpen();
    SetOpen(open);
    if (open) {
        for (const auto& go : hideObjectsNotAnim) Show(go, false);
        for (const auto& ref : hideObjects) {
            engine::GameObject* wall = ref.Get();
            if (!wall) continue;
            wall->SetActive(true);
            engine::Transform& t = *wall->transform();
            const engine::Vector3 scale = t.localScale();
            engine::Ref<engine::GameObject> keep(wall);
            engine::DOScaleX(t, 0.0f, duration2).SetDelay(hideDelay).OnComplete([keep, scale] {
                if (engine::GameObject* w = keep.Get()) {
                    w->SetActive(false);
                    // Folding left the x scale at 0, so the hidden wall gets its full scale back
                    // in case it is activated again.
                    w->transform()->SetLocalScale(scale);
                }
            });
        }
        Show(doorObject, true);
        Show(sideWall, true);
    }
    if (engine::GameObject* door = doorObject.Get()) {
        engine::Transform& t = *door->transform();
        // The standing height is read before the door is sunk to -1, as it is the tween's goal.
        // With the default timings the rise starts after 1 s and ends at 1.9 s.
        const float standY = t.position().y;
        engine::Vector3 p = t.position();
        p.y = -1.0f;
        t.SetPosition(p);
        engine::DOMoveY(t, standY, duration).SetDelay(doorDelay);
    }
}

}  // namespace Game::Scripts
