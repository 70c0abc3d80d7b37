#pragma once
// Shows and hides a building's objects, at once or with pop-in and sink-away animations.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class BaseOpener : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    float showItemDuration = 0.25f;
    bool canRandomizeDuration = false;
    // Raised when the pop-in of an animated show has finished (at once when nothing popped in).
    engine::Event<> onFinishOpenings;

    // Animated: only inactive objects pop in, scaled from 0.01 up to their own scale.
    virtual void ShowObjects(bool animated, const Objects& objects);
    // Animated: each shrinks and drops to local height -1, and goes inactive when it lands.
    virtual void HideObjects(bool animated, const Objects& objects);

    static constexpr float kHideDropDuration = 0.3f;
    static constexpr float kShowDelay = 0.01f;
    static constexpr float kShownFromScale = 0.01f;
};

}  // namespace Game::Scripts
