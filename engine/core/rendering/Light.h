#pragma once
// A scene light. Only a directional light lights the off-screen picture: it shines along its
// transform's forward axis, so its rotation is the transform's.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    // The first directional light that is on in the current engine, in the order they came on;
    // null for none. It reads the engine's list of lit lights, so no scene is walked.
    static Light* FirstDirectional();
};

}  // namespace engine
