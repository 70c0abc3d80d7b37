/*
 * Ties the info container to the zone's wait and exit events, and shows or hides the locked object
 * together with the zone itself. The events are connected in Init, which Start calls only with
 * selfInit set; otherwise the call is up to the owner. Two separate fades are used because one
 * ScaleFade runs a single tween at a time.
 */
#include "game/carrying/zones/LockedZone.h"

#include "engine/routines/Waits.h"
#include "game/state/managers/GameSettings.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {
constexpr float kFadeDuration = 0.25f;
}

void LockedZone::Start() {
    Zone::Start();
    if (selfInit) Init();
}

void LockedZone::Init() {
    onZoneWaitComplete.Attach(this, &LockedZone::EnableContainer);
    onZoneExit.Attach(this, &LockedZone::DisableContainer);
}

void LockedZone::SetTitle(const std::string& myTitle) {
    if (useCustomTitle) return;
    // With the default prefix, a title of "Bakery" reads "UNLOCK Bakery".
    if (engine::TextMeshProUGUI* text = title.Get()) text->SetText(preText + " " + myTitle);
}

void LockedZone::SetContainer(bool state) {
    if (engine::GameObject* go = infoContainer.Get()) go->SetActive(state);
}

void LockedZone::SetLockedObject(bool state, bool isFirstLoad, bool useDelay) {
    engine::GameObject* locked = lockedObject.Get();
    // Without a locked object the zone itself is left as it is too.
    if (!locked) return;
    if (isFirstLoad) {
        // A fade still running could change the active state later or leave a partial scale, so
        // both stop before the state is set.
        _lockedFade.Stop();
        _fade.Stop();
        locked->SetActive(state);
        gameObject()->SetActive(state);
        return;
    }
    if (state) {
        _lockedFade.Grow(*locked->transform(), kFadeDuration, engine::Ease::OutBack, true);
        _fade.Grow(*transform(), kFadeDuration, engine::Ease::OutBack, true);
        return;
    }
    // A routine cannot run on an inactive zone: hide at once then.
    if (useDelay && isActiveAndEnabled())
        StartCoroutine(HideAfterDelay());
    else
        HideBoth();
}

engine::Routine LockedZone::HideAfterDelay() {
    co_await engine::WaitForSeconds(GameSettings::Current().zoneDelay);
    HideBoth();
}

void LockedZone::HideBoth() {
    if (engine::GameObject* locked = lockedObject.Get())
        _lockedFade.Shrink(*locked->transform(), kFadeDuration, engine::Ease::OutBack);
    _fade.Shrink(*transform(), kFadeDuration, engine::Ease::OutBack);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
