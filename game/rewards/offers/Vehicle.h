#pragma once
// The vehicle offer: claimed, the player rides the variant on show for a while. It exists only
// while the player wears the Chef costume: any other costume withdraws it until the level loads
// again.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/characters/looks/VehicleItem.h"
#include "game/characters/looks/VehicleType.h"
#include "game/rewards/RewardItem.h"

namespace Game::Scripts {

class Vehicle : public RewardItem {
public:
    engine::Ref<engine::TextMeshProUGUI> canvasText;
    std::vector<VehicleItem> vehicleItems;  // the variants, shown in turn
    VehicleItem currentVehicleItem;

    // Without a claim (daily and shake rewards); None dismounts.
    void EarnVehicle(VehicleType vehicleType, float seconds);
    void GetVehicle();
    // The badge's icon of the type: Hoverboard 0, Thor 1, None 0, Boots 2.
    void SetRelatedIcon(VehicleType vehicleType);
    static int IconOf(VehicleType vehicleType);
    // The first variant of the type; an empty Hoverboard record when none.
    VehicleItem FindVehicleItem(VehicleType vehicleType) const;
    void DisableItem() override;
    void SetTimerActivity(bool state) override;

    bool isRemoved() const { return _isRemoved; }
    int currentVehicleIndex() const { return _currentVehicleIndex; }
    float duration() const { return _duration; }

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;
    void Init() override;
    void GetRemoteConfigs() override;
    void OnAreaLevelChanged() override;
    void OnTimerDataFound(const ZorvStudio::TimerData& data) override;
    void OnTimerDataNotFound() override;
    void SetActiveStuff() override;
    void OnRewardComplete() override;

private:
    void OnNonChef() { DisableItem(); }
    void OnRideOver();
    void Mount(VehicleType vehicleType);
    void Dismount();
    bool PlayerWearsOtherCostume() const;

    int _currentVehicleIndex = 0;
    int _vehicleCount = 0;
    float _duration = 120.0f;
    bool _isRemoved = false;
    engine::Ref<PlayerBrain> _costumeSource;
    engine::Ref<ZorvStudio::TimerElement> _timerSource;
};

}  // namespace Game::Scripts
