#pragma once
// A full-screen mini game inside the level: a sub-mode gate with the touch watcher that drives it.
#include "engine/core/Ref.h"
#include "game/shell/input/TapController.h"
#include "game/state/managers/ComplexItem.h"

namespace Game::Scripts {

class MiniGameManager : public Managers::ComplexItem {
public:
    engine::Ref<TapController> tapController;

protected:
    MiniGameManager() = default;
};

}  // namespace Game::Scripts
