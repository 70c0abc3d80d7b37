#pragma once
// Fades the renderers of a wall or roof while the follow camera is inside its trigger volume, so
// the player stays in sight. The materials faded are each renderer's own copies, so objects that
// share a material keep theirs. Renderers with a particle system or a text on their object or
// below it are left alone.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Renderer.h"

namespace Game::Scripts {

class Fader : public engine::Behaviour {
public:
    static constexpr const char* kCameraTag = "FollowerCam";
    static constexpr const char* kColor = "_Color";
    static constexpr float kFadedAlpha = 0.1f;
    static constexpr float kFadeDuration = 0.7f;

    engine::Ref<engine::Transform> container;  // whose renderers fade; empty: this object's

    void Start() override { GetAllRenderers(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetRendererAlphas(float alpha) { TweenAlphas(alpha, kFadeDuration); }
    // Editor commands: "Get All Renderers", "Set opaque", "Set Transparent".
    void GetAllRenderers();
    void SetRendererAlpha1() { TweenAlphas(1.0f, 1.0f); }
    void SetRendererAlpha0() { TweenAlphas(0.2f, 1.0f); }

    const std::vector<engine::Ref<engine::Renderer>>& renderers() const { return _renderers; }

private:
    void TweenAlphas(float alpha, float duration);

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _collected = false;
};

}  // namespace Game::Scripts
