#pragma once
// One calendar tile: "DAY n", the day's value and its achieved or not-yet look.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/remote/RewardObject.h"

namespace Game::Scripts {

class DailyReward : public engine::Behaviour {
public:
    using DailyRewardObject = ZorvStudio::RemoteConfigs::DailyRewardObject;

    int day = 1;
    engine::Ref<engine::Image> bg;  // where the stamp lands
    engine::Ref<engine::TextMeshProUGUI> dayText;
    engine::Ref<engine::TextMeshProUGUI> valueText;
    std::vector<engine::Ref<engine::GameObject>> achievedLocks;
    std::vector<engine::Ref<engine::GameObject>> unachievedLocks;

    // The remote entry of the tile's day; a missing day is a None day (logged once).
    virtual void InitData();
    // Achieved while the day is at most the claimed count.
    virtual void InitVisuals();

    const DailyRewardObject& reward();
    // The remote entry of a day, the vehicle kinds read as a super worker; None when missing.
    static DailyRewardObject RemoteReward(int day);

    void Start() override {
        InitData();
        InitVisuals();
    }

private:
    std::optional<DailyRewardObject> _reward;
};

}  // namespace Game::Scripts
