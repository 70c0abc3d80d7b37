#pragma once
// Blocks play while the device has no internet: polls reachability every checkTimer seconds of
// scaled time and shows its popup (joystick off) while offline. Off unless the remote flag
// noInternetPopup is set.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/ui/Popup.h"

namespace ZorvStudio {

class InternetConnectionChecker : public engine::Behaviour {
public:
    enum class InternetStatus { NotSet = 0, Connected = 1, Disconnected = 2 };

    float checkTimer = 1.0f;
    InternetStatus internetStatus = InternetStatus::NotSet;
    engine::Ref<Popup> internetPopup;

    void Start() override;
    void Update() override;
    void CheckConnection();
    // The popup cannot be dismissed while offline.
    void TryHidingPopup();

private:
    float _timer = 0.0f;
};

}  // namespace ZorvStudio
