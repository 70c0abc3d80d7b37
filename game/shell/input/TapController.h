#pragma once
// Watches the first touch after every frame's updates: a touch that begins outside the interface
// raises onTouched, one that ends raises onTouchReleased. A touch that begins on the interface
// raises nothing and leaves `phase` as it was for that frame.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/ui/RaycastResult.h"
#include "game/shell/visibility/RaycastController.h"

namespace Game::Scripts {

class TapController : public engine::Behaviour {
public:
    static constexpr int kUiLayer = 5;

    engine::Ref<RaycastController> raycastController;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    engine::Event<> onTouched;
    engine::Event<> onTouchReleased;

    bool IsTouching() const { return phase == engine::TouchPhase::Moved || phase == engine::TouchPhase::Stationary; }

    void LateUpdate() override;

private:
    // An element of the interface layer, not ignored by the visibility check, under the point.
    bool IsPointerOverUi(engine::Vector2 position) const;

    // Kept between taps, so a touch that begins allocates nothing.
    mutable std::vector<engine::RaycastResult> _hits;
};

}  // namespace Game::Scripts
