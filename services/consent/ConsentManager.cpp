/*
 * Opens the legal dialogs and passes the answer on personalised ads to the ads manager. Start
 * sends the stored answer at once, or after the ad SDK reports that it is initialised; each
 * closing of the GDPR dialog raises the change event and then sends the new answer. That answer is
 * kept by the consent kit, while the save store holds a flag that the start flow has run, which is
 * also what the terms check reads.
 */
#include "services/consent/ConsentManager.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"
#include "engine/platform/ConsentKit.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "game/shell/ShellSeams.h"
#include "game/state/ads/AdsManager.h"

namespace Game::Scripts {

struct ConsentManager::Link {
    engine::Ref<ConsentManager> self;
    std::shared_ptr<engine::DispatchQueue> queue;
};

namespace {

engine::ConsentKit& Kit() { return engine::PlatformSystem::Current().consentKit(); }

// The static event, held per engine.
class ConsentEvents : public engine::Subsystem {
public:
    explicit ConsentEvents(engine::Engine&) {}
    engine::Event<bool> gdprConsentChanged;
    // The subsystem exists only to hold the event for as long as its engine lives, so it asks for
    // no frame stage.
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

}  // namespace

engine::Event<bool>& ConsentManager::OnGdprConsentChanged() {
    return engine::Engine::Current()->GetSubsystem<ConsentEvents>().gdprConsentChanged;
}

void ConsentManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // Only the registered instance may publish itself; a duplicate would otherwise replace it in
    // the shell's seams.
    if (Instance() != this) return;
    if (auto* seams = ShellSeams::Current()) seams->consentSettings = this;
}

void ConsentManager::Start() {
    if (Managers::AdsManager::Instance()) {
        TellAds(IsPersonalizedAdsConsentGiven());
        return;
    }
    _link = std::make_shared<Link>(Link{this, engine::MainThreadDispatcher::Current().queue()});
    auto link = _link;
    _sdkHandle = engine::PlatformSystem::Current().rewardedAds().onSdkInitialized.Attach(
        [link](const engine::AdSdkConfiguration&) {
            link->queue->Enqueue([link] {
                // Runs on the main thread and reads the consent at that moment, so an answer given
                // since the SDK's signal is already included.
                if (link->self.Get()) TellAds(IsPersonalizedAdsConsentGiven());
            });
        });
}

void ConsentManager::OnDestroy() {
    // An id of 0 means that Start never attached, as when the ads manager was already there.
    if (_sdkHandle.id && engine::Engine::Current())
        engine::PlatformSystem::Current().rewardedAds().onSdkInitialized.Detach(_sdkHandle);
    _sdkHandle = {};
}

void ConsentManager::TellAds(bool consent) {
    if (auto* ads = Managers::AdsManager::Instance()) ads->SetGdprConsent(consent);
}

void ConsentManager::OnSettingsClick(int consentDialogEnum) {
    if (Kit().IsDialogVisible()) return;
    switch (consentDialogEnum) {
        case static_cast<int>(ConsentDialogType::Gdpr):
            StartCoroutine(GdprRoutine());
            return;
        case static_cast<int>(ConsentDialogType::TermsOfService):
            // Once the flow flag is set, this button opens the privacy page in place of the
            // dialog.
            if (IsTermsOfServiceAccepted()) {
                Kit().OpenUrl(ZorvPrivacyUrl);
            } else {
                // The dialog may close after this manager is destroyed, so its callback holds a
                // weak handle and not a plain pointer.
                engine::Ref<ConsentManager> self(this);
                Kit().ShowTermsOfServiceDialog(ZorvTermsOfServiceUrl, ZorvPrivacyUrl, [self] {
                    if (ConsentManager* manager = self.Get()) manager->TermsOfServiceDialogClosed();
                });
            }
            return;
        default:
            throw std::out_of_range("ConsentManager.OnSettingsClick: consent dialog " +
                                    std::to_string(consentDialogEnum) + " does not exist (0 or 1)");
    }
}

void ConsentManager::StartFlow(bool forceGdpr) {
    // A forced GDPR dialog neither reads nor sets the flow flag, so it can be shown any number of
    // times.
    if (forceGdpr) {
        OnSettingsClick(static_cast<int>(ConsentDialogType::Gdpr));
        return;
    }
    if (IsTermsOfServiceAccepted()) return;
    OnSettingsClick(static_cast<int>(IsGdprApplicable() ? ConsentDialogType::Gdpr : ConsentDialogType::TermsOfService));
    // The flag must be saved after the click above: the terms branch there reads the same flag,
    // and would open the privacy page instead of the dialog if it were already set. It is saved
    // when the dialog is requested, without waiting for an answer.
    engine::SaveStore& store = engine::SaveSystem::Store();
    store.Save(FlowKey, 1);
    store.Flush(engine::SaveStore::kDefaultFile);
}

bool ConsentManager::IsTermsOfServiceAccepted() { return engine::SaveSystem::Store().Load(FlowKey, 0) != 0; }

bool ConsentManager::IsGdprApplicable() { return Kit().IsGdprApplicable(); }

bool ConsentManager::IsPersonalizedAdsConsentGiven() {
    // Where GDPR does not apply, consent counts as given. Where it applies, only a stored Yes
    // counts, so an unanswered question means no.
    return !IsGdprApplicable() || Kit().GetConsentState(AdsPersonalizationConsent) == engine::ConsentState::Yes;
}

void ConsentManager::OnGameAnalyticsButtonClick() { Kit().OpenUrl(GameAnalyticsPrivacyUrl); }

engine::Routine ConsentManager::GdprRoutine() {
    engine::ConsentDialog dialog;
    dialog.AddToggle({AdsPersonalizationConsent, kGdprTitle, kGdprText, true})
        .AddPrivacyPolicy(GooglePrivacyUrl)
        .AddPrivacyPolicy(GameAnalyticsPrivacyUrl);
    const std::shared_ptr<engine::ShownConsentDialog> shown = Kit().ShowConsentDialog(dialog);
    // The predicate holds a plain pointer: the record outlives the wait in this frame.
    const engine::ShownConsentDialog* record = shown.get();
    co_await engine::WaitUntil([record] { return record->isClosed; });
    // Read from the kit only after the wait, because the answer is final once the dialog has
    // closed.
    const bool result = Kit().GetConsentState(AdsPersonalizationConsent) == engine::ConsentState::Yes;
    OnGdprConsentChanged().Raise(result);
    TellAds(result);
}

}  // namespace Game::Scripts
