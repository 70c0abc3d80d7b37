#pragma once
// The super-worker offer: claimed, it lends the player a fast worker that carries pizza in the
// player's game area for a while. One worker per area; its time runs only in its own area.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "game/characters/ISuperWorkerItem.h"
#include "game/characters/staff/SuperWorkerBrain.h"
#include "game/rewards/RewardItem.h"

namespace Game::Scripts {

class SuperWorkerItem : public RewardItem, public ISuperWorkerItem {
public:
    struct SuperWorkerAreaGroup {
        GameAreaLevel gameAreaLevel = GameAreaLevel::Pizza;
        engine::Ref<SuperWorkerBrain> brain;
    };

    engine::Ref<engine::Transform> snapPoint;  // where the worker stands while the offer shows
    std::vector<SuperWorkerAreaGroup> superWorkerAreaGroups;

    // Without a claim (daily and shake rewards): the worker sets out from the player.
    void GetRewardSuperWorker(float seconds, RoomType roomType);
    void OnTimerFinished();
    SuperWorkerBrain* GetCurrentBrain() const { return _currentBrain.Get(); }
    void SnapWorker();
    void SetTimerActivity(bool state) override;

    GameAreaLevel currentAreaLevel() const override { return _currentAreaLevel; }
    int duration() const { return _duration; }

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void Init() override;
    void GetRemoteConfigs() override;
    void OnAreaLevelChanged() override;
    void SetRelatedLastPosition(ZorvStudio::TimerData&) override {}
    engine::Vector3 GetRelatedLastPosition() const override;
    void OnTimerDataFound(const ZorvStudio::TimerData& data) override;
    void OnTimerDataNotFound() override;
    void SetActiveStuff() override;
    void OnRewardComplete() override;
    void OnDeSpawned() override;

private:
    void StartWork(float seconds, RoomType room);
    SuperWorkerBrain* BrainOf(GameAreaLevel area) const;
    engine::Routine TrailsOnAfter(float seconds);

    std::map<GameAreaLevel, engine::Ref<SuperWorkerBrain>> _superWorkerDic;
    engine::Ref<SuperWorkerBrain> _currentBrain;
    int _duration = 120;
    GameAreaLevel _currentAreaLevel = GameAreaLevel::Pizza;
    engine::Ref<ZorvStudio::TimerElement> _timerSource;
};

}  // namespace Game::Scripts
