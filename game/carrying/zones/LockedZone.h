#pragma once
// The "UNLOCK" marker of a locked building: its info opens when the wait completes and closes when
// the character leaves; the locked object grows in or shrinks away.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/carrying/zones/Zone.h"

namespace ZorvStudio::ArcadeIdleSystem {

class LockedZone : public Zone {
public:
    engine::Ref<engine::GameObject> infoContainer;
    engine::Ref<engine::GameObject> lockedObject;  // shown while locked
    engine::Ref<engine::TextMeshProUGUI> title;
    std::string preText = "UNLOCK";
    bool useCustomTitle = false;
    bool selfInit = false;

    void Start() override;
    void Init();
    void SetTitle(const std::string& myTitle);
    void SetContainer(bool state);
    void EnableContainer() { SetContainer(true); }
    void DisableContainer() { SetContainer(false); }
    void SetLockedObject(bool state, bool isFirstLoad, bool useDelay);

private:
    engine::Routine HideAfterDelay();
    void HideBoth();

    ScaleFade _lockedFade;  // the zone's own is the base's
};

}  // namespace ZorvStudio::ArcadeIdleSystem
