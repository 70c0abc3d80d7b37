/*
 * Polls the platform's reachability at intervals and acts only when the status changes. Update
 * times the polls; CheckConnection compares the result with internetStatus and, on a change, shows
 * or hides the popup, switches the joystick and logs. TryHidingPopup relies on that stored status
 * and does not poll again.
 */
#include "framework/ui/InternetConnectionChecker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Reachability.h"
#include "framework/ui/UiServices.h"

namespace ZorvStudio {

void InternetConnectionChecker::Start() {
    // Without a popup from UiServices, both the object and this behaviour are switched off, so no
    // polling takes place.
    if (UiServices::noInternetPopup()) return;
    gameObject()->SetActive(false);
    SetEnabled(false);
}

void InternetConnectionChecker::Update() {
    _timer += engine::Time::deltaTime();
    if (_timer < checkTimer) return;
    CheckConnection();
    // Restarts from 0, dropping the time past checkTimer: with a checkTimer of 5 and frames of 0.3
    // s, checks come about 5.1 s apart.
    _timer = 0.0f;
}

void InternetConnectionChecker::CheckConnection() {
    const engine::NetworkReachability reach = engine::PlatformSystem::Current().reachability().internetReachability();
    // While already Disconnected, another NotReachable passes both branches without effect, so the
    // popup is not shown again on each poll.
    if (internetStatus != InternetStatus::Disconnected && reach == engine::NetworkReachability::NotReachable) {
        if (internetPopup) internetPopup->Show();
        internetStatus = InternetStatus::Disconnected;
        UiServices::SetJoystickActive(false);
        engine::Log::Info("Internet Disconnected");
        return;
    }
    if (internetStatus == InternetStatus::Connected) return;
    if (reach == engine::NetworkReachability::ViaCarrier || reach == engine::NetworkReachability::ViaLocalArea) {
        if (internetPopup) internetPopup->Hide();
        internetStatus = InternetStatus::Connected;
        UiServices::SetJoystickActive(true);
        engine::Log::Info("Internet Connected");
    }
}

void InternetConnectionChecker::TryHidingPopup() {
    if (internetStatus != InternetStatus::Disconnected && internetPopup) internetPopup->Hide();
}

}  // namespace ZorvStudio
