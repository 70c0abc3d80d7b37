#pragma once
// Shows one randomly chosen variant of its items at creation; the first item is the scene's
// default and is hidden first.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class RandomOpener : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> myItems;

    void Awake() override;
    int randomNumber() const { return _randomNumber; }

private:
    int _randomNumber = 0;
};

}  // namespace Game::Scripts
