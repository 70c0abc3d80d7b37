/*
 * On Start, requests a show of one or two targets unless the save already holds this id's flag,
 * then sets the flag.
 */
#include "game/shell/onboarding/ZoneCompleteOnBoarding.h"

#include <charconv>

#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "game/shell/onboarding/OnBoarding.h"

namespace Game::Scripts {

std::string ZoneCompleteOnBoarding::SaveKey() const {
    char digits[32];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, completeID);
    std::string key = "BuildingComplete";
    // An id of 3.0 gives "BuildingComplete3" and 2.5 gives "BuildingComplete2.5", so changing
    // completeID points at a different save flag.
    if (ec == std::errc()) key.append(digits, end);
    return key;
}

void ZoneCompleteOnBoarding::Start() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    const std::string key = SaveKey();
    _oneTime = store.Load(key, false);
    if (!_oneTime) {
        if (OnBoarding* onBoarding = OnBoarding::Instance()) {
            onBoarding->AddTarget(newTransform.Get(), distance, camDuration, true, true);
            if (secondTransform) StartCoroutine(ShowSecondTarget());
            onBoarding->SetAllArrowsActivity(enableArrow);
        }
    }
    store.Save(key, true);
}

engine::Routine ZoneCompleteOnBoarding::ShowSecondTarget() {
    // With the default fields this waits 2.0 + 1.4 = 3.4 seconds, so the second request follows
    // the first one's camera time; the onboarding is looked up afresh afterwards.
    co_await engine::WaitForSeconds(camDuration + kSecondTargetGap);
    if (OnBoarding* onBoarding = OnBoarding::Instance()) {
        onBoarding->AddTarget(secondTransform.Get(), distance, camDuration, true, false);
        onBoarding->SetAllArrowsActivity(enableArrow);
    }
}

}  // namespace Game::Scripts
