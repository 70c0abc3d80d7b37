// The store-rating prompt: when it asks, what an error shows, what it remembers.
#include "engine/core/Time.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "services/rating/AppRater.h"
#include "tests/services/ServicesFixture.h"

namespace services_testing {
namespace {

using ZorvStudio::Popup;
using ZorvStudio::Utilities::AppRating::AppRater;
using ZorvStudio::Utilities::AppRating::AppRaterPersistData;

// Points into the scene of one run. After Restart the old pointers are no longer used and Make
// builds a new set.
struct Rig {
    AppRater* rater = nullptr;
    Popup* popup = nullptr;
    engine::GameObject* closeHolder = nullptr;
};

struct RatingTest : ServicesTest {
    // Builds the popup below the rater's object while that object is inactive, and activates it
    // only when the content and close button are wired, so no component starts with half its
    // fields unset. Remote settings a test wants must be in place before this call.
    Rig Make() {
        Rig r;
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("AppRater");
        go->SetActive(false);
        auto* popupObject = engine::GameObject::CreateWith<engine::RectTransform>("RatePopup", go->transform());
        r.popup = popupObject->AddComponent<Popup>();
        auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", popupObject->transform());
        content->SetActive(false);
        r.popup->popupContent = static_cast<engine::RectTransform*>(content->transform());
        r.closeHolder = engine::GameObject::CreateWith<engine::RectTransform>("CloseHolder", content->transform());
        r.popup->closeButton =
            engine::GameObject::CreateWith<engine::RectTransform>("Close", r.closeHolder->transform())
                ->AddComponent<engine::Button>();
        r.rater = go->AddComponent<AppRater>();
        go->SetActive(true);
        Frames();
        return r;
    }
    // Asking the store for a review flow and launching it are separate calls, so a failed request
    // can be told from a flow that was shown.
    size_t Requests() { return platform().storeReview().calls().Count("RequestReviewFlow"); }
    size_t Launches() { return platform().storeReview().calls().Count("LaunchReviewFlow"); }
};

TEST_F(RatingTest, SwitchedOffRemotelyItIsOffFromTheStart) {
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isAppRatingActive = false;
    Rig r = Make();
    EXPECT_FALSE(r.rater->gameObject()->activeSelf());
}

TEST_F(RatingTest, TheRequestComesTheRemoteTimeAfterTheTutorialOnceAndPausesDoNotCount) {
    Rig r = Make();
    // These three minutes pass before the tutorial ends and must not count towards the 600
    // seconds.
    Seconds(180.0f);
    EXPECT_EQ(r.rater->showAfterTime, 600.0f);
    r.rater->OnTutorialFinished();
    // With the time scale at zero the frames still run but the timer stands still. If these 100
    // seconds counted, the request would already have come by the check at 599.9 seconds.
    engine::Time::SetTimeScale(0.0f);
    Seconds(100.0f);
    engine::Time::SetTimeScale(1.0f);
    Seconds(599.9f);
    EXPECT_EQ(Requests(), 0u);
    // The wait of 599.9 seconds is 35994 frames and this adds 12, which passes the 36000 that make
    // 600 seconds.
    Seconds(0.2f);
    EXPECT_EQ(Requests(), 1u);
    Frames(2);
    EXPECT_EQ(Launches(), 1u) << "no error: the store's flow";
    EXPECT_NE(r.popup->state, Popup::State::Showing);
    // Longer than the whole waiting time, so a timer that started over would have asked again.
    Seconds(700.0f);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(JournalNames("review"), (std::vector<std::string>{"review requested", "review launched"}));
}

TEST_F(RatingTest, AnErrorShowsTheOwnPopupWithItsCloseButtonLaterAndItsHideResetsTheTimer) {
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().appRatingDuration = 5;
    // Makes the request step fail, so the rater falls back on its own popup and the launch step is
    // never reached.
    platform().storeReview().settings().requestError = -1;
    Rig r = Make();
    r.rater->OnTutorialFinished();
    Seconds(5.05f);
    Frames(2);
    ASSERT_EQ(r.popup->state, Popup::State::Showing);
    EXPECT_EQ(Launches(), 0u);
    EXPECT_FALSE(r.closeHolder->activeSelf());
    // The close button comes about four seconds after the popup: still hidden after this wait,
    // visible 0.2 seconds later.
    Seconds(3.9f);
    EXPECT_FALSE(r.closeHolder->activeSelf());
    // The record is already stored while the popup is still open, so ending the app at this point
    // does not make it ask again.
    EXPECT_TRUE(
        engine::SaveSystem::Store().Load(AppRater::DataKey, AppRater::DataFile, AppRaterPersistData{}).didShown);
    Seconds(0.2f);
    EXPECT_TRUE(r.closeHolder->activeSelf());
    r.popup->Hide(false, true);
    EXPECT_FALSE(r.rater->shouldStartTimer());
    EXPECT_EQ(r.rater->timer(), 0.0);

    Restart();
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().appRatingDuration = 5;
    // The folder is the same, so the stored record is read back and the rater switches itself off
    // at start.
    Rig again = Make();
    EXPECT_FALSE(again.rater->gameObject()->activeSelf()) << "the own popup was shown in an earlier run";
}

TEST_F(RatingTest, TheStorePageOpensOnceAndTheTimerNeverRestarts) {
    Rig r = Make();
    // Without an address the call only logs, and the record must not claim that the page was
    // opened.
    r.rater->storePageAddress.clear();
    r.rater->OpenStoragePage();
    EXPECT_TRUE(log.Contains("Unable to open URL, invalid OS"));
    EXPECT_FALSE(r.rater->persistData().didOpenStorePage);

    r.rater->storePageAddress = "https://play.example/app";
    r.popup->Show(false);
    r.rater->OpenStoragePage();
    EXPECT_EQ(platform().urlOpener().requests().back().url, "https://play.example/app");
    // Gives the changed record time to reach the store before it is loaded from there.
    Frames(60);
    EXPECT_TRUE(engine::SaveSystem::Store()
                    .Load(AppRater::DataKey, AppRater::DataFile, AppRaterPersistData{})
                    .didOpenStorePage);
    // This would normally start the timer; the stored visit to the store page prevents it.
    r.rater->OnTutorialFinished();
    EXPECT_FALSE(r.rater->shouldStartTimer());
}

TEST_F(RatingTest, TheRecordSharesThePreferencesFile) {
    auto* persist = Game::Scripts::Managers::PersistManager::Instance();
    // Money and the rating record are written by different classes into one file, so neither save
    // may drop the other's keys. The restart makes both be read back from the folder.
    persist->SetMoney(42);
    Rig r = Make();
    r.popup->Show(false);
    Frames(40);
    Restart();
    auto* again = Game::Scripts::Managers::PersistManager::Instance();
    EXPECT_EQ(again->money(), 42);
    EXPECT_TRUE(
        engine::SaveSystem::Store().Load(AppRater::DataKey, AppRater::DataFile, AppRaterPersistData{}).didShown);
}

}  // namespace
}  // namespace services_testing
