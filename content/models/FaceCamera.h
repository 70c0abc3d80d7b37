#pragma once
// Turns its object to face the live camera every frame, so a label over a walker stays readable
// however the walker turns.
#include "engine/core/Behaviour.h"

namespace Game::Content::Models {

class FaceCamera : public engine::Behaviour {
public:
    void LateUpdate() override;
};

}  // namespace Game::Content::Models
