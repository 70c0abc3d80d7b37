#pragma once
// Seams of the machine line that higher subsystems implement.
namespace engine {
class Transform;
}

namespace Game::Scripts {

// A behaviour that keeps its object on a target transform (the shell's transform follower).
class ITransformFollower {
public:
    virtual ~ITransformFollower() = default;
    virtual void SetTarget(engine::Transform* target) = 0;
};

}  // namespace Game::Scripts
