#pragma once
// Shows a just-completed area once for the life of the save: placed so that it becomes active
// when its area is completed, it asks the onboarding for a counted show of its target (and of a
// second one a little later) and saves that it has shown.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"

namespace Game::Scripts {

class ZoneCompleteOnBoarding : public engine::MonoBehaviour {
public:
    static constexpr float kSecondTargetGap = 1.4f;

    engine::Ref<engine::Transform> newTransform;
    engine::Ref<engine::Transform> secondTransform;
    float completeID = 0.0f;
    float distance = 5.0f;
    float camDuration = 2.0f;
    bool enableArrow = false;

    void Start() override;
    // "BuildingComplete" and the id in its shortest decimal form.
    std::string SaveKey() const;

private:
    engine::Routine ShowSecondTarget();
    bool _oneTime = false;
};

}  // namespace Game::Scripts
