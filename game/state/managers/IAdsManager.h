#pragma once

namespace engine {
class Behaviour;
}  // namespace engine

namespace Game::Scripts::Managers {

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // Starts the advertisement manager on the scene's mediation manager.
    virtual void Init(engine::Behaviour& appLovinMaxManager) = 0;
};

}  // namespace Game::Scripts::Managers
