/*
 * Adds up level points and turns them into the fill ratio of the progress bar. Initialize sets the
 * base figures from the building list on Start; afterwards unlocks and delayed grants go through
 * IncreaseLevelPoint, which caps the sum and replays the bar.
 */
#include "game/shell/progress/BuildingManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

namespace {
int PointOf(const Building& building) { return building.buildingItem ? building.buildingItem->levelPoint : 0; }
}  // namespace

void BuildingManager::Start() { Initialize(); }

void BuildingManager::OnEnable() {
    // ShowPanelWithoutProgress adds 0 points, so the bar shows again at its present ratio when an
    // ad ends; OnDisable undoes this binding.
    if (auto* game = Managers::GameManager::Instance())
        game->onAdEnd.Attach(this, &BuildingManager::ShowPanelWithoutProgress);
}

void BuildingManager::OnDisable() {
    if (auto* game = Managers::GameManager::Instance())
        game->onAdEnd.Detach(this, &BuildingManager::ShowPanelWithoutProgress);
}

void BuildingManager::Initialize() {
    int sum = 0;
    _currentPoint = 0;
    for (const engine::Ref<Building>& ref : buildings) {
        Building* building = ref.Get();
        if (!building) continue;
        sum += PointOf(*building);
        // An inactive building still counts towards the total above, but it is not initialised and
        // adds nothing to the current points.
        if (!building->gameObject()->activeInHierarchy()) continue;
        building->Init();
        if (building->IsUnlocked()) _currentPoint += PointOf(*building);
    }
    // The cap covers building points alone, without the mini game's points or the extra share.
    _limit = sum;
    auto* miniGame = dynamic_cast<ZorvStudio::ArcadeIdleSystem::IMotorMiniGame*>(motorMiniGameManager.Get());
    const int both = sum + (miniGame ? miniGame->GetTotalPoint() : 0);
    // With 80 building points, 20 from the mini game and a ratio of 20, both is 100 and the total
    // 120; 80 unlocked points then fill 80 / 120, about 0.67. The cast drops any fraction of the
    // share.
    _totalPoint = both + static_cast<int>(static_cast<float>(increasedMaxRatio) / 100.0f * static_cast<float>(both));
    if (ProgressBarController* bar = progressBarController.Get()) bar->Initialize(GetFillRatio());
}

float BuildingManager::GetFillRatio() const {
    // A level without points reads empty rather than dividing by zero.
    if (_totalPoint <= 0) {
        if (!_loggedEmpty) {
            // GetFillRatio runs on each point change, so the flag keeps the warning to one.
            _loggedEmpty = true;
            engine::Log::Warning(engine::StrCat("BuildingManager on ", gameObject()->name(),
                                                " counts no level points; progress stays 0."));
        }
        return 0.0f;
    }
    return static_cast<float>(_currentPoint) / static_cast<float>(_totalPoint);
}

void BuildingManager::IncreaseLevelPoint(int point) {
    _currentPoint = std::min(_limit, _currentPoint + point);
    if (ProgressBarController* bar = progressBarController.Get()) bar->StartSliderRoutine(GetFillRatio());
}

void BuildingManager::OnBuildingUnlocked(engine::Object* o) {
    auto* building = dynamic_cast<Building*>(o);
    if (!building) {
        engine::Log::Error(engine::StrCat("BuildingManager: the unlock of ", (o ? o->name() : std::string("nothing")),
                                          " is not a building; no points counted."));
        return;
    }
    IncreaseLevelPoint(PointOf(*building));
}

void BuildingManager::IncreaseLevelPointWithDelay(int point, float delay) {
    StartCoroutine(IncreaseLevelPointRoutine(point, delay));
}

engine::Routine BuildingManager::IncreaseLevelPointRoutine(int point, float delay) {
    co_await engine::WaitForSeconds(delay);
    IncreaseLevelPoint(point);
}

void BuildingManager::CheckCafeEmptyBuilding() {
    Building* cafe = cafeEmptyBuilding.Get();
    if (!cafe) return;
    cafe->Init();
    // The plot is active while the cafe is locked, so this has to run again after an unlock.
    if (engine::GameObject* plot = cafeEmptyBuildingObject.Get()) plot->SetActive(!cafe->IsUnlocked());
}

void BuildingManager::FindBuildings() {
    // Clearing first keeps a second run from listing buildings twice.
    buildings.clear();
    for (Building* building : engine::FindObjectsOfType<Building>(true)) {
        building->RemoveNullItems();
        buildings.emplace_back(building);
    }
}

}  // namespace Game::Scripts
