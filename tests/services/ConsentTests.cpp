// The consent flow: which dialog each button opens, what the GDPR answer reaches, once per install.
#include <stdexcept>

#include "engine/platform/ConsentKit.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/storage/SaveSystem.h"
#include "game/shell/ShellSeams.h"
#include "services/consent/ConsentManager.h"
#include "tests/services/ServicesFixture.h"

namespace services_testing {
namespace {

using Game::Scripts::ConsentManager;

// Records the answers announced by the consent event, so tests can compare them in order with the
// values the fake ads manager received.
struct ConsentTest : ServicesTest {
    std::vector<bool> changes;
    // Attaches the recorder before the first frames run. The answer from the stored state reaches
    // the ads at start without being announced, so changes stays empty until a dialog is answered.
    ConsentManager* MakeManager() {
        auto* manager = engine::GameObject::Create("ConsentManager")->AddComponent<ConsentManager>();
        ConsentManager::OnGdprConsentChanged().Attach([this](bool v) { changes.push_back(v); });
        Frames();
        return manager;
    }
    engine::ConsentKit& kit() { return platform().consentKit(); }
    // Searches from the newest entry back, because other events may follow a dialog. Returns empty
    // JSON when no dialog has been shown.
    engine::Json LastShown() {
        for (auto it = platform().deviceJournal().entries().rbegin(); it != platform().deviceJournal().entries().rend();
             ++it)
            if (it->name == "dialog shown") return it->parameters;
        return {};
    }
};

TEST_F(ConsentTest, PrivacyOpensTheGdprDialogAndItsAnswerReachesTheAds) {
    // The ads manager exists before the consent manager, so the stored state can be passed on at
    // start; the last test covers the opposite order.
    FakeAds* ads = MakeAds(true);
    MakeManager();
    EXPECT_EQ(ads->consents, std::vector<bool>{false}) << "at start, from the stored state: not asked";
    // Scripts the player's answer: the switch opens on, as initialValue shows, and closes off. The
    // ads then hold false twice, once from the start and once from this refusal.
    kit().settings().toggles["AdsPersonalization"] = false;
    Game::Scripts::ShellSeams::OnSettingsClick(1);
    const engine::Json shown = LastShown();
    ASSERT_EQ(shown["dialog"], "Consent");
    EXPECT_EQ(shown["texts"][0]["key"], "AdsPersonalization");
    EXPECT_EQ(shown["texts"][0]["title"], "Ads Personalization");
    EXPECT_EQ(shown["texts"][0]["text"],
              "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still receive ads, "
              "but they will no longer be tailored toward you.");
    EXPECT_EQ(shown["texts"][0]["initialValue"], true);
    EXPECT_EQ(shown["links"],
              engine::Json({ConsentManager::GooglePrivacyUrl, ConsentManager::GameAnalyticsPrivacyUrl}));
    Frames(3);
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(ads->consents, (std::vector<bool>{false, false}));
    EXPECT_FALSE(ConsentManager::IsPersonalizedAdsConsentGiven());

    // With no scripted toggle the switch keeps its initial on position, so closing the dialog
    // counts as consent.
    kit().settings().toggles.clear();
    Game::Scripts::ShellSeams::OnSettingsClick(1);
    Frames(3);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads->consents.back(), true);
    EXPECT_TRUE(ConsentManager::IsPersonalizedAdsConsentGiven());
}

TEST_F(ConsentTest, TermsShowTheDialogBeforeTheFlowAndThePrivacyPageAfter) {
    ConsentManager* manager = MakeManager();
    // Keeps the first dialog open, so the second click meets a visible dialog and must be dropped
    // rather than queued.
    kit().settings().autoClose = false;
    manager->OnSettingsClick(0);
    EXPECT_EQ(LastShown()["dialog"], "TermsOfService");
    EXPECT_EQ(LastShown()["links"], engine::Json({ConsentManager::ZorvPrivacyUrl, ConsentManager::ZorvPrivacyUrl}));
    manager->OnSettingsClick(1);
    Frames(2);
    EXPECT_EQ(JournalNames("consent"), std::vector<std::string>{"dialog shown"}) << "nothing while one is visible";
    kit().Close();
    // Only 0 and 1 are valid indexes; 2 throws rather than being ignored.
    EXPECT_THROW(manager->OnSettingsClick(2), std::out_of_range);

    // A stored flow key marks the flow as finished. From then on the same button opens the privacy
    // page through the URL opener instead of a dialog.
    engine::SaveSystem::Store().Save(ConsentManager::FlowKey, 1);
    manager->OnSettingsClick(0);
    ASSERT_FALSE(platform().urlOpener().requests().empty());
    EXPECT_EQ(platform().urlOpener().requests().back().url, ConsentManager::ZorvPrivacyUrl);
}

TEST_F(ConsentTest, TheFlowRunsOncePerInstallAndForcedShowsGdpr) {
    // Set before the manager is created. Where GDPR does not apply, personalised ads count as
    // allowed without a question.
    kit().settings().gdprApplies = false;
    ConsentManager* manager = MakeManager();
    EXPECT_TRUE(ConsentManager::IsPersonalizedAdsConsentGiven()) << "GDPR does not apply";
    manager->StartFlow(false);
    EXPECT_EQ(LastShown()["dialog"], "TermsOfService");
    Frames(2);
    Restart();
    EXPECT_TRUE(ConsentManager::IsTermsOfServiceAccepted()) << "saved even though the dialog closed at once";
    platform().consentKit().settings().gdprApplies = false;
    // After the restart the saved acceptance makes an unforced StartFlow do nothing. Forcing it
    // skips that check and goes to the consent dialog, not to the terms, even though GDPR does not
    // apply.
    ConsentManager* again = MakeManager();
    again->StartFlow(false);
    EXPECT_TRUE(JournalNames("consent").empty());
    again->StartFlow(true);
    EXPECT_EQ(LastShown()["dialog"], "Consent");
}

TEST_F(ConsentTest, WithoutAnAdsManagerTheStoredAnswerGoesWhenTheSdkStarts) {
    MakeManager();
    FakeAds* ads = MakeAds(false);
    // The start event alone passes nothing on; the stored answer arrives with the next frames. It
    // is false because no dialog has been answered.
    platform().rewardedAds().EmitSdkInitialized(true);
    EXPECT_TRUE(ads->consents.empty());
    Frames();
    EXPECT_EQ(ads->consents, std::vector<bool>{false});
}

}  // namespace
}  // namespace services_testing
