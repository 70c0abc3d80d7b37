#include "sdk/components/VestrelUI.h"

#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "sdk/Vestrel.h"

namespace Vestrel {

void VestrelUI::Start() { Vestrel::Initialize(); }

void VestrelUI::OnEnable() {
    if (_listener) return;
    // The callback lists outlive this component; the handle tells a late raise that it is gone.
    engine::Ref<VestrelUI> self(this);
    _listener = VestrelCallbacks::Add(CallbackType::OnSDKInitialized, [self](const CallbackArgument&) {
        if (VestrelUI* ui = self.Get()) ui->OnSdkInitialized();
    });
}

void VestrelUI::OnDisable() {
    if (!_listener) return;
    VestrelCallbacks::Remove(CallbackType::OnSDKInitialized, *_listener);
    _listener.reset();
}

// Loaded at the end of the frame, so the raise that brought us here finishes first.
void VestrelUI::OnSdkInitialized() { engine::SceneManager::LoadSceneAsync(kNextSceneBuildIndex); }

}  // namespace Vestrel
