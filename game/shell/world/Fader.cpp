/*
 * When the camera enters or leaves the trigger, one tween per material slot of each collected
 * renderer moves its alpha to 0.1 or back to 1. The renderers are collected at start or by the
 * first fade, whichever comes first, and the list is then reused. Renderers added below the
 * container later join only when GetAllRenderers runs again.
 */
#include "game/shell/world/Fader.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

namespace {

// A material's main colour alpha; the renderer's drawn colour follows it.
void SetAlpha(engine::Renderer& renderer, engine::Material& material, float alpha) {
    // A material without the colour property borrows the renderer's colour as its base. Only alpha
    // is changed, so both colours keep their own red, green and blue.
    engine::Color c = material.HasProperty(Fader::kColor) ? material.GetColor(Fader::kColor) : renderer.color;
    c.a = alpha;
    material.SetColor(Fader::kColor, c);
    engine::Color drawn = renderer.color;
    drawn.a = alpha;
    renderer.color = drawn;
}

}  // namespace

void Fader::GetAllRenderers() {
    // Set even if no renderer is found, so an empty result is not searched for again at each fade.
    _collected = true;
    _renderers.clear();
    engine::Transform* root = container ? container.Get() : transform();
    for (engine::Renderer* r : root->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        engine::GameObject* go = r->gameObject();
        if (!go->GetComponentsInChildren<engine::ParticleSystem>(true).empty()) continue;
        if (!go->GetComponentsInChildren<engine::TextMeshProUGUI>(true).empty()) continue;
        _renderers.emplace_back(r);
    }
}

void Fader::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(kCameraTag)) SetRendererAlphas(kFadedAlpha);
}

void Fader::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(kCameraTag)) SetRendererAlphas(1.0f);
}

void Fader::TweenAlphas(float alpha, float duration) {
    // The first physics step comes before the start step: a camera already inside fades at once.
    if (!_collected) GetAllRenderers();
    for (const auto& ref : _renderers) {
        engine::Renderer* renderer = ref.Get();
        if (!renderer) continue;
        const size_t slots = renderer->materialCount();
        for (size_t slot = 0; slot < slots; ++slot) {
            // The material is looked up at each step: a renderer may be given new materials meanwhile.
            engine::Ref<engine::Renderer> target(renderer);
            // Gives null once the renderer is gone. The getter then reports 1 and the setter does
            // nothing, so a tween can outlast its renderer.
            auto material = [target, slot]() -> engine::Material* {
                engine::Renderer* r = target.Get();
                if (!r) return nullptr;
                return r->materialAt(slot);
            };
            engine::Tweens::To(
                [target, material] {
                    engine::Material* m = material();
                    if (!m) return 1.0f;
                    // `target` needs no check here: a material was found, so the renderer still
                    // exists.
                    return m->HasProperty(kColor) ? m->GetColor(kColor).a : target->color.a;
                },
                [target, material](float a) {
                    if (engine::Material* m = material()) SetAlpha(*target.Get(), *m, a);
                },
                alpha, duration)
                .SetTarget(renderer);
        }
    }
}

}  // namespace Game::Scripts
