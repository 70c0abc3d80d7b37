#pragma once
// A flip-book: each frame its mesh filter shows the next mesh of the list, wrapping round.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "game/carrying/IAnimatedMesh.h"

namespace Game::Scripts {

class AnimatedMesh : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::IAnimatedMesh {
public:
    engine::Ref<engine::MeshFilter> filter;
    int animationIndex = 0;
    int lenght = 0;  // frame count of the playing animation
    std::string animationName;
    std::vector<std::shared_ptr<const engine::Mesh>> animationMeshes;

    // Nothing when that name already plays. A random start never takes the last frame.
    void Play(const std::string& animName, bool useRandomIndex) override;
    void Update() override;

private:
    bool _warnedEmpty = false;
};

}  // namespace Game::Scripts
