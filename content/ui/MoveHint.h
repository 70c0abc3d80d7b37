#pragma once
// The "HOLD AND DRAG TO MOVE" line of the tutorial panel: it stands aside while a popup or a screen
// is open and goes for good once the chef has been moved, by a finger or by the keys.
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"

namespace engine {
class GameObject;
}
namespace Game::Scripts {
class IAPShop;
}

namespace Game::Content::Ui {

class MoveHint : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> text;      // the line itself, a child of the tutorial panel
    engine::Ref<Game::Scripts::IAPShop> shop;  // its screen is no popup

    void Update() override;

    bool moved() const { return _moved; }
    static bool AnyScreenOpen(const Game::Scripts::IAPShop* shop);

private:
    bool _moved = false;
};

}  // namespace Game::Content::Ui
