#pragma once
// Counts the level's points: the unlocked buildings' points out of every building's plus the
// mini game's plus a share on top, and shows them on the progress bar as they grow.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/buildings/Building.h"
#include "game/shell/progress/ProgressBarController.h"

namespace Game::Scripts {

class BuildingManager : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<Building>> buildings;
    engine::Ref<Building> cafeEmptyBuilding;
    engine::Ref<engine::GameObject> cafeEmptyBuildingObject;
    engine::Ref<ProgressBarController> progressBarController;
    engine::Ref<engine::Behaviour> motorMiniGameManager;  // IMotorMiniGame
    int increasedMaxRatio = 20;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void IncreaseLevelPointWithDelay(int point, float delay);
    float GetFillRatio() const;
    // Bound to the buildings' unlock event; the payload must be a building.
    void OnBuildingUnlocked(engine::Object* o);
    void CheckCafeEmptyBuilding();
    // Set-up aid: every building of the loaded scenes.
    void FindBuildings();

    int currentPoint() const { return _currentPoint; }
    int totalPoint() const { return _totalPoint; }

private:
    void Initialize();
    void IncreaseLevelPoint(int point);
    engine::Routine IncreaseLevelPointRoutine(int point, float delay);
    void ShowPanelWithoutProgress() { IncreaseLevelPoint(0); }

    int _currentPoint = 0;
    int _totalPoint = 0;
    int _limit = 0;
    mutable bool _loggedEmpty = false;
};

}  // namespace Game::Scripts
