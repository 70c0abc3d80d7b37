#pragma once

namespace Game::Scripts {

// The staff screen.
class ICharacterUpgradeCanvas {
public:
    virtual ~ICharacterUpgradeCanvas() = default;
    // One-time set-up; a second call does nothing.
    virtual void Init() = 0;
};

}  // namespace Game::Scripts
