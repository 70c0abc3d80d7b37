#pragma once
// One level of the ride in the scene: its scenery, road, end and tutorial markers, and every ride
// item placed under it.
#include <map>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "minigames/motorbike/MotorLevelItem.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class MotorLevel : public engine::MonoBehaviour {
public:
    int levelIndex = 1;   // shown as "LVL n"
    int pointAmount = 1;  // building points of the level
    engine::Ref<engine::GameObject> levelObject;
    engine::Ref<engine::Transform> otherSplinesFolders;  // the traffic's followers lie under it
    engine::Ref<engine::TextMeshProUGUI> levelText;
    engine::Ref<engine::Spline> roadSpline;
    engine::Ref<engine::SplineFollower> endSpline;
    engine::Ref<engine::SplineFollower> startSpline;
    std::vector<engine::Ref<engine::ParticleSystem>> endParticles;
    std::vector<engine::Ref<engine::SplineFollower>> otherSplineControllers;  // filled at initialisation

    void InitializeLevel(MotorMiniGameManager& manager);
    void SetLevelActivity(bool state);
    void ResetLevel();
    void OnMiniGameStarted();
    void OnEndReached();
    engine::Vector3 GetEndPosition() const;

    const std::map<MotorLevelItem*, engine::Ref<MotorLevelItem>>& items() const { return _items; }

private:
    std::map<MotorLevelItem*, engine::Ref<MotorLevelItem>> _items;
    engine::Ref<MotorMiniGameManager> _motorMiniGameManager;
};

}  // namespace Game::Scripts
