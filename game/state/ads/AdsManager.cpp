/*
 * Keeps one advertisement manager live per engine and holds the callback of the show in progress.
 * Init replaces the earlier manager, records the new one in the registry and the seams, and then
 * starts it. A derived manager calls BeginShow when a show starts and Answer when its outcome is
 * known; both empty the callback slot before they call out. The ads-off flag is a cached copy of
 * the tester switch, refreshed through an event subscription.
 */
#include "game/state/ads/AdsManager.h"

#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "framework/core/events/SingletonRegistry.h"
#include "game/state/managers/ITesterSwitches.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts::Managers {

namespace {

// The live manager's weak handle, kept with the engine's singletons.
engine::Ref<engine::Behaviour>* LiveSlot() {
    // Null without a registry, which callers treat as having no running engine.
    ZorvStudio::SingletonRegistry* registry = ZorvStudio::SingletonRegistry::Current();
    return registry ? &registry->EntryFor(typeid(AdsManager)).instance : nullptr;
}

}  // namespace

AdsManager* AdsManager::Instance() {
    engine::Ref<engine::Behaviour>* slot = LiveSlot();
    return slot ? dynamic_cast<AdsManager*>(slot->Get()) : nullptr;
}

void AdsManager::Init(AdsManager* instance) {
    engine::Ref<engine::Behaviour>* slot = LiveSlot();
    if (!instance || !slot) {
        engine::Log::Error("AdsManager.Init needs a manager and a running engine; nothing was started.");
        return;
    }
    AdsManager* old = Instance();
    // Starting the live manager again is a no-op, so InitAds is not run twice through here.
    if (old == instance) return;
    if (old) {
        // Its object goes now, unless the new manager lives on it too.
        if (old->gameObject() == instance->gameObject())
            engine::Object::DestroyImmediate(old);
        else
            engine::Object::DestroyImmediate(old->gameObject());
    }
    *slot = instance;
    // Overwrites whatever Awake put there, so the seam and the registry name the same manager.
    if (auto* seams = ManagerSeams::Current()) seams->adsManager = instance;
    if (instance->dontDestroy) engine::DontDestroyOnLoad(instance->gameObject());
    // The switch is read before InitAds, so IsAdsOff is already current when the derived class
    // starts.
    instance->FollowTesterSwitches();
    instance->InitAds();
}

void AdsManager::Init(engine::Behaviour& appLovinMaxManager) {
    auto* manager = dynamic_cast<AdsManager*>(&appLovinMaxManager);
    if (!manager) {
        engine::Log::Error(
            "AdsManager.Init: the linked mediation manager is not an AdsManager; link the scene's "
            "AppLovinMaxManager. Advertisements stay off.");
        return;
    }
    Init(manager);
}

void AdsManager::Awake() {
    // Any manager can take the game manager's start call; Init picks the one to run.
    ManagerSeams* seams = ManagerSeams::Current();
    // The first manager to wake takes the empty seam; later ones leave it alone.
    if (seams && !seams->adsManager) seams->adsManager = this;
}

void AdsManager::OnDestroy() {
    if (auto* switches = dynamic_cast<ITesterSwitches*>(_followedSwitches.Get()))
        switches->onSettingsChange().Detach(_switchesHandle);
    _followedSwitches = nullptr;
    // Runs last, so a caller still waiting for a reward is told false and is not left hanging.
    Answer(false);
}

void AdsManager::FollowTesterSwitches() {
    auto* switches = dynamic_cast<ITesterSwitches*>(remoteDebugger.Get());
    // With no switches, or with ones already followed, only the flag is refreshed; attaching again
    // would run the handler twice per change.
    if (!switches || _followedSwitches.Get() == remoteDebugger.Get()) {
        OnRemoteDebuggerSettingsChange();
        return;
    }
    if (auto* old = dynamic_cast<ITesterSwitches*>(_followedSwitches.Get()))
        old->onSettingsChange().Detach(_switchesHandle);
    _followedSwitches = remoteDebugger;
    _switchesHandle = switches->onSettingsChange().Attach(this, [this] { OnRemoteDebuggerSettingsChange(); });
    OnRemoteDebuggerSettingsChange();
}

void AdsManager::OnRemoteDebuggerSettingsChange() {
    auto* switches = dynamic_cast<ITesterSwitches*>(remoteDebugger.Get());
    _isAdsOff = switches && switches->IsAdsDisabled();
}

void AdsManager::BeginShow(Callback callback) {
    // The new callback is in place before the earlier one runs, so code called from there already
    // sees the new show as pending.
    Callback earlier = std::exchange(_adCompletionCallback, std::move(callback));
    if (earlier) earlier(false);
}

bool AdsManager::Answer(bool earned) {
    if (!_adCompletionCallback) return false;
    // Emptied before the call: a callback that starts another show can store its own callback here
    // without losing it, and a second Answer finds nothing to call.
    Callback pending = std::exchange(_adCompletionCallback, nullptr);
    pending(earned);
    return true;
}

}  // namespace Game::Scripts::Managers
