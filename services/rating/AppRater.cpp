/*
 * Decides when to ask for a rating and records what came of it. Start and OnTutorialFinished both
 * run LoadAndDecide, which reads the saved record once and works out whether Update may count
 * frame time. At the threshold Update calls RequestReview; if no review can be had there, the
 * component's own popup opens. The popup's three events then drive the rest: the close button is
 * held back, the showing is recorded, and hiding stops the timer and saves.
 */
#include "services/rating/AppRater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Button.h"
#include "framework/core/app/Executer.h"
#include "game/state/remote/RemoteConfigData.h"

namespace ZorvStudio::Utilities::AppRating {

void AppRater::Awake() {
    if (!popup) popup = gameObject()->GetComponentInChildren<Popup>(true);
}

void AppRater::Start() {
    // The remote duration replaces the default of showAfterTime before anything can count towards
    // it. With the prompt switched off remotely, the record is not read here and no store address
    // is made.
    const auto& configs = RemoteConfigs::RemoteConfigData::Configs();
    showAfterTime = static_cast<float>(configs.appRatingDuration);
    if (!configs.isAppRatingActive) {
        gameObject()->SetActive(false);
        return;
    }
    LoadAndDecide();
    const std::string& identifier = engine::PlatformSystem::Current().app().identifier();
    storePageAddress = identifier.empty() ? std::string() : kStorePageForm + identifier;
}

// Needs the popup that Awake looks up. The handle check keeps a second call from attaching the
// handlers twice, which would run each one twice per event.
void AppRater::OnEnable() {
    Popup* p = popup.Get();
    if (!p || _willShow.id) return;
    _willShow = p->onWillShow.Attach(this, &AppRater::OnPopupWillShow);
    _didShow = p->onDidShow.Attach(this, &AppRater::OnPopupDidShow);
    _didHide = p->onDidHide.Attach(this, &AppRater::OnPopupDidHide);
}

void AppRater::OnDisable() {
    if (Popup* p = popup.Get()) {
        p->onWillShow.Detach(_willShow);
        p->onDidShow.Detach(_didShow);
        p->onDidHide.Detach(_didHide);
    }
    // Emptied handles let the next OnEnable attach again; a leftover id would make it return
    // early.
    _willShow = _didShow = _didHide = {};
}

void AppRater::OnTutorialFinished() {
    _isTutorialFinished = true;
    LoadAndDecide();
}

void AppRater::LoadAndDecide() {
    // Read from disk once only: this runs again when the tutorial ends, and a second load could
    // replace flags changed in memory since then.
    if (!_loaded) {
        _loaded = true;
        engine::SaveStore& store = engine::SaveSystem::Store();
        if (store.KeyExists(DataKey, DataFile)) _persistData = store.Load(DataKey, DataFile, AppRaterPersistData{});
    }
    // Before the tutorial ends the timer stays off, so a record with didShown set switches the
    // object off at Start.
    _shouldStartTimer = showType == ShowType::Time && !_persistData.didOpenStorePage && _isTutorialFinished;
    if (!_shouldStartTimer && _persistData.didShown) gameObject()->SetActive(false);
}

void AppRater::Save() const { engine::SaveSystem::Store().Save(DataKey, _persistData, DataFile); }

void AppRater::Update() {
    if (!_shouldStartTimer) return;
    _timer += static_cast<double>(engine::Time::deltaTime());
    // The small margin accepts a sum that rounding left just short: with 600 seconds, 599.9999995
    // already counts. _didFired blocks further requests while the timer runs on after the first.
    if (_timer < static_cast<double>(showAfterTime) - 1e-6 || _didFired) return;
    _timer = 0.0;
    _didFired = true;
    RequestReview();
}

void AppRater::RequestReview() {
    // The answer arrives later, perhaps after this component is gone, so the callback holds a
    // reference it can test instead of a bare pointer.
    engine::Ref<AppRater> self(this);
    engine::PlatformSystem::Current().storeReview().RequestReviewFlow(
        [self](const engine::ReviewRequestResult& result) {
            AppRater* rater = self.Get();
            if (!rater) return;
            // A missing info counts as a failure too, because the launch below dereferences it.
            if (result.error != engine::ReviewErrorCode::NoError || !result.info) {
                if (Popup* p = rater->popup.Get()) p->Show();
                return;
            }
            engine::PlatformSystem::Current().storeReview().LaunchReviewFlow(*result.info);
        });
}

// Hides the close button's parent, with everything under it, for closeButtonDelay seconds (4 by
// default). The callback keeps its own reference to that object, since the popup may be destroyed
// before the delay is over.
void AppRater::OnPopupWillShow() {
    Popup* p = popup.Get();
    engine::Button* close = p ? p->closeButton.Get() : nullptr;
    engine::Transform* parent = close ? close->transform()->parent() : nullptr;
    if (!parent) return;
    engine::Ref<engine::GameObject> holder(parent->gameObject());
    holder->SetActive(false);
    Executer::RunAfter(closeButtonDelay, [holder] {
        if (engine::GameObject* go = holder.Get()) go->SetActive(true);
    });
}

void AppRater::OnPopupDidShow() {
    // Saved on showing, not on closing, so quitting with the popup open still counts as shown.
    _persistData.didShown = true;
    Save();
}

void AppRater::OnPopupDidHide() {
    _shouldStartTimer = false;
    _didFired = false;
    _timer = 0.0;
    Save();
}

void AppRater::OpenStoragePage() {
    if (storePageAddress.empty()) {
        engine::Log::Warning("Unable to open URL, invalid OS");
        return;
    }
    // Set before Hide, because OnPopupDidHide is what writes the record; this method does not save
    // by itself.
    _persistData.didOpenStorePage = true;
    if (Popup* p = popup.Get()) p->Hide();
    engine::PlatformSystem::Current().urlOpener().OpenURL(storePageAddress);
}

}  // namespace ZorvStudio::Utilities::AppRating
