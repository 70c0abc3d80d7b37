#pragma once
// A building's buy or upgrade zone: fills while the player stands in it and tells its building
// when it is ready for action; shows the price, the paid part and the upgrade level.
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "game/carrying/IDropZone.h"
#include "game/carrying/zones/Zone.h"
#include "game/carrying/zones/ZoneUI.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/ZoneType.h"
#include "game/state/saved/BuildingPersistData.h"

namespace ZorvStudio::ArcadeIdleSystem {

class DropZone : public Zone {
public:
    ZoneType zoneType = ZoneType::Currency;
    bool isLevelUpgrade = false;  // the zone sells the building's next level
    ZoneUI zoneUI;
    engine::Ref<engine::GameObject> arrowObject;  // optional guide arrow
    engine::Ref<engine::Behaviour> listener;      // IDropZone

    void OnEnable() override;
    void OnDisable() override;
    void OnZoneAction(ZoneAction& action);

    void SetBuildingData(std::shared_ptr<Data::BuildingPersistData> data, ZoneType zt);
    void SetBuildingData(std::shared_ptr<Data::BuildingPersistData> data, CostType ct);
    const std::shared_ptr<Data::BuildingPersistData>& buildingPersistData() const { return _buildingPersistData; }
    void SetArrowObject(bool state);

    // Refreshes texts, icon and bar from the bound record, then hides (isClose) or shows the zone.
    // Start it on the caller: the zone itself may go inactive on the way.
    engine::Routine UpdateFields(bool isFirstLoad, float animateDuration, bool isClose,
                                 std::function<void()> onComplete = {}, bool useDelay = false);

private:
    void ShowTexts(bool rewarded);

    bool _didPlayFeedbacks = false;
    std::shared_ptr<Data::BuildingPersistData> _buildingPersistData;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
