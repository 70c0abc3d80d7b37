#pragma once
// Shows the game's two legal dialogs on the consent kit: the GDPR dialog (may advertisements be
// personalised?) and the terms of service. The settings panel's "TERMS" and "PRIVACY" buttons
// reach it through ShellSeams::consentSettings; a once-per-install start flow is for wiring.
//
// The GDPR answer reaches the advertisements: SetGdprConsent on every close of the dialog, and
// once at start from the stored answer (when the ads manager is there, else when the SDK starts).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "framework/core/events/Singleton.h"
#include "game/shell/ShellInterfaces.h"
#include "services/consent/ConsentDialogType.h"

namespace Game::Scripts {

class ConsentManager : public ZorvStudio::Singleton<ConsentManager>, public IConsentSettings {
public:
    static constexpr std::string_view kObjectName = "ConsentManager";
    static constexpr const char* ZorvPrivacyUrl = "https://www.zorvstudio.com/privacy-policy";
    static constexpr const char* ZorvTermsOfServiceUrl = ZorvPrivacyUrl;
    static constexpr const char* GooglePrivacyUrl = "https://policies.google.com/privacy";
    static constexpr const char* GoogleTermsOfServiceUrl = GooglePrivacyUrl;
    static constexpr const char* GameAnalyticsPrivacyUrl = "https://gameanalytics.com/privacy";
    static constexpr const char* GameAnalyticsTermsOfServiceUrl = "https://gameanalytics.com/terms";
    static constexpr const char* FlowKey = "DidConsentFlowStartedBefore";
    static constexpr const char* AdsPersonalizationConsent = "AdsPersonalization";
    static constexpr const char* kGdprTitle = "Ads Personalization";
    static constexpr const char* kGdprText =
        "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still receive ads, but "
        "they will no longer be tailored toward you.";

    void RegisterInstance() override;
    void Start() override;
    void OnDestroy() override;

    // 0: terms of service, 1: GDPR; anything else throws std::out_of_range. Nothing while a kit
    // dialog is visible.
    void OnSettingsClick(int consentDialogEnum) override;
    void StartFlow(bool forceGdpr);
    void TermsOfServiceDialogClosed() {}

    static bool IsTermsOfServiceAccepted();
    static bool IsGdprApplicable();
    static bool IsPersonalizedAdsConsentGiven();
    static void OnGameAnalyticsButtonClick();

    // Raised when the GDPR dialog closes: true when personalisation was left on. Per engine.
    static engine::Event<bool>& OnGdprConsentChanged();

private:
    struct Link;
    engine::Routine GdprRoutine();
    static void TellAds(bool consent);

    std::shared_ptr<Link> _link;
    engine::EventHandle _sdkHandle{};
};

}  // namespace Game::Scripts
