/*
 * Drives popups and their shared registry through showing, hiding and being closed by one another,
 * stepping the engine by hand. Lifecycle overrides, event handlers and the fake haptic can write
 * to one journal, so the order between these sources can be compared as a list of strings. The
 * fixture registers fake services before each test, and the tests read registry lists, state and
 * content directly. Timing rests on frames of 0.1 s: six outlast the 0.5 s show animation and four
 * outlast the 0.35 s hide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFakes.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/PopupManager.h"

using namespace engine;
using namespace ZorvStudio;
using uitest::MakePopup;

namespace {

// Points at the running test's journal between SetUp and TearDown, because the popup overrides
// below have no access to the fixture.
std::vector<std::string>* gJournal = nullptr;

// Prefixes entries with the object's name so that two popups can share the journal. The null
// checks matter because the engine is destroyed after TearDown has already cleared the pointer.
struct JournalPopup : Popup {
    void OnShow() override {
        if (gJournal) gJournal->push_back(gameObject()->name() + ".OnShow");
    }
    void OnHide() override {
        if (gJournal) gJournal->push_back(gameObject()->name() + ".OnHide");
    }
};

// Tells presence only: one entry and several duplicates both give true, so tests that care about
// duplicates check the list's size.
bool Listed(const std::vector<Ref<Popup>>& list, Popup* p) {
    return std::count(list.begin(), list.end(), Ref<Popup>(p)) > 0;
}

// The journal and the services are declared before the engine, so they are destroyed after it.
// Popup handlers and the fake haptic hold pointers to them for as long as the engine's objects
// live.
struct PopupTest : ::testing::Test {
    std::vector<std::string> journal;
    uitest::Services services;
    Engine engine;
    void SetUp() override {
        gJournal = &journal;
        services.haptic.journal = &journal;
        services.Register();
    }
    void TearDown() override { gJournal = nullptr; }
    PopupManager& manager() { return *PopupManager::Instance(); }
    void Frames(int n, float dt = 0.1f) { engine.Run(n, dt); }
    // The name is copied into each handler, so a handler does not read the popup when it runs.
    // Call this before the transition to be recorded; earlier events are not replayed.
    void Watch(Popup* p) {
        std::string name = p->gameObject()->name();
        p->onWillShow.Attach([this, name] { journal.push_back(name + ".willShow"); });
        p->onDidShow.Attach([this, name] { journal.push_back(name + ".didShow"); });
        p->onWillHide.Attach([this, name] { journal.push_back(name + ".willHide"); });
        p->onDidHide.Attach([this, name] { journal.push_back(name + ".didHide"); });
    }
    // The object starts inactive, so finding it active later means the popup switched it on.
    GameObject* OpenObject(Popup* p) {
        GameObject* go = GameObject::Create("open");
        go->SetActive(false);
        p->openObjects.emplace_back(go);
        return go;
    }
};

TEST_F(PopupTest, OpeningOneClosesTheOtherInTheRegistryOrder) {
    auto* a = MakePopup<JournalPopup>(engine, "A");
    auto* b = MakePopup<JournalPopup>(engine, "B");
    GameObject* aOpen = OpenObject(a);
    Watch(a);
    Watch(b);
    // B has to be fully open, with its animation over, or its show tweens would be counted in the
    // snapshots below.
    b->Show();
    Frames(6);
    journal.clear();

    // Each registry change records a snapshot: who is listed, whether A's open object is on and
    // how many tweens play. Attached after B's own registration, so just the changes caused by A's
    // show are logged.
    manager().onPopupActivityChanged.Attach([&] {
        journal.push_back(std::string("activity A") + (Listed(manager().otherPopups, a) ? "+" : "-") + " B" +
                          (Listed(manager().otherPopups, b) ? "+" : "-") + (aOpen->activeSelf() ? " open" : "") +
                          " tweens " + std::to_string(Tweens::PlayingCount()));
    });
    // Runs inside a->Show(): A must already be in the list when B is told to close.
    b->onWillHide.Attach([&] { EXPECT_TRUE(Listed(manager().otherPopups, a)); });
    a->Show();

    // B's hide animation (overlay and scale) starts between the two activity changes.
    std::vector<std::string> expected = {"A.OnShow", "A.willShow", "B.willHide", "activity A+ B- tweens 0",
                                         "activity A+ B- tweens 2"};
    // Neither snapshot contains "open", so A's open objects are switched on after the registry has
    // settled. B.OnHide is absent because it waits for the end of B's animation.
    EXPECT_EQ(journal, expected);
    EXPECT_TRUE(aOpen->activeSelf());
    EXPECT_EQ(b->state, Popup::State::Hidden);
    // B is animating out (its content still up), A is scaling in from nothing.
    EXPECT_TRUE(b->popupContent->gameObject()->activeSelf());
    // No frame has run since Show(), so the scale is still at its starting value.
    EXPECT_FLOAT_EQ(a->popupContent->localScale().x, 0.0f);
    Frames(6);
    EXPECT_FALSE(b->popupContent->gameObject()->activeSelf());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "B.didHide"), 1);
    EXPECT_EQ(manager().otherPopups.size(), 1u);
}

TEST_F(PopupTest, SurfaceThatIgnoresOthersStaysOpenAndStillClosesThem) {
    auto* stubborn = MakePopup(engine, "Stubborn");
    auto* other = MakePopup(engine, "Other");
    // The flag exempts this popup from being closed by others. It does not stop it from closing
    // them, which the next two calls check.
    stubborn->hidePanelOnPanelOpened = false;
    other->Show();
    stubborn->Show();
    EXPECT_EQ(other->state, Popup::State::Hidden);
    auto* third = MakePopup(engine, "Third");
    third->Show();
    EXPECT_EQ(stubborn->state, Popup::State::Showing);
    // Staying open also means staying registered, next to the third popup.
    EXPECT_TRUE(Listed(manager().otherPopups, stubborn));
}

TEST_F(PopupTest, RegistryKeepsDuplicatesAndCountsEveryChange) {
    auto* p = MakePopup(engine, "P");
    int changes = 0;
    manager().onPopupActivityChanged.Attach([&] { ++changes; });
    // The second argument selects the critical list. Nothing is shown here; the registry accepts
    // entries whatever the popup's state.
    manager().AddPopup(p, true);
    manager().AddPopup(p, true);
    manager().RemovePopup(p, true);
    // Two adds and one removal leave one entry, so a removal takes out a single copy and not every
    // match.
    EXPECT_EQ(manager().criticalPopups.size(), 1u);
    EXPECT_TRUE(manager().IsAnyPanelOpen());
    manager().RemovePopup(p, false);  // not in that list: nothing removed, still raised
    EXPECT_EQ(manager().criticalPopups.size(), 1u);
    // Two adds plus two removals, including the one that found nothing.
    EXPECT_EQ(changes, 4);
}

TEST_F(PopupTest, EnteringASubModeClosesAttachedSurfaces) {
    uitest::FakeLevel level;
    UiServices::Current()->SetCurrentLevel(&level);
    auto* p = MakePopup(engine, "P");
    // The flag is set in the setup callback, not after creation as in the earlier test. Kept stays
    // active to the end, yet the handler count below reaches zero, so it holds no handler on
    // mapEnter.
    auto* kept = MakePopup(engine, "Kept", [](Popup* k) { k->hidePanelOnPanelOpened = false; });
    p->Show();
    kept->Show(false);
    level.miniGameEnter.Raise();
    EXPECT_EQ(p->state, Popup::State::Hidden);
    EXPECT_EQ(kept->state, Popup::State::Showing);
    // Disabled surfaces let go of the level's events.
    p->gameObject()->SetActive(false);
    EXPECT_EQ(level.mapEnter.handlerCount(), 0u);
    // The level is a local and dies before the fixture's engine, so the service must stop pointing
    // at it first.
    UiServices::Current()->SetCurrentLevel(nullptr);
}

// The level may change while a surface is open: it must let go of the level it attached to, and a
// destroyed surface must never be reached through that level's events.
TEST_F(PopupTest, ASurfaceLetsGoOfTheLevelItAttachedTo) {
    uitest::FakeLevel first, second;
    UiServices::Current()->SetCurrentLevel(&first);
    auto* p = MakePopup<JournalPopup>(engine, "P");
    p->Show();
    // From here the current level is not the one P attached to. Detaching through the current
    // level would leave handlers behind on the first.
    UiServices::Current()->SetCurrentLevel(&second);
    p->gameObject()->SetActive(false);
    EXPECT_EQ(first.miniGameEnter.handlerCount(), 0u);
    UiServices::Current()->SetCurrentLevel(&first);
    // Enabled again while the first level is current, so that destruction is tested the same way
    // as disabling.
    p->gameObject()->SetActive(true);
    UiServices::Current()->SetCurrentLevel(&second);
    Object::Destroy(p->gameObject());
    // Gives the destruction a frame to complete before the handler counts are read.
    engine.Step(0.02f);
    EXPECT_EQ(first.mapEnter.handlerCount(), 0u);
    EXPECT_EQ(first.miniGameEnter.handlerCount(), 0u);
    journal.clear();
    first.miniGameEnter.Raise();  // a freed surface reached here would be a use after free
    EXPECT_TRUE(journal.empty());
    UiServices::Current()->SetCurrentLevel(nullptr);
}

TEST_F(PopupTest, ShowTwiceRegistersOnceAndHideOnHiddenDoesNothing) {
    auto* p = MakePopup(engine, "P");
    Watch(p);
    int changes = 0;
    manager().onPopupActivityChanged.Attach([&] { ++changes; });
    // A popup that is already hidden must raise no event and leave the registry untouched, since a
    // removal counts as a change even when nothing is found.
    p->Hide();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(changes, 0);
    p->Show();
    p->Show();
    EXPECT_EQ(manager().otherPopups.size(), 1u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.willShow"), 1);
}

TEST_F(PopupTest, AnimatedShowRunsOnRealTimeThenHapticAndDidShow) {
    auto* p = MakePopup(engine, "P");
    Watch(p);
    // With scaled time stopped, any progress below must come from the unscaled clock.
    Time::SetTimeScale(0.0f);
    p->Show();
    EXPECT_FALSE(services.joystick.imagesVisible);
    Frames(2);  // 0.2 s of 0.5
    // 0.2 s of 0.5 s is 0.4 of the way. OutBack is applied to that share, and the scale runs from
    // 0 to 1.
    float progress = EaseValue(Ease::OutBack, 0.4f);
    EXPECT_NEAR(p->popupContent->localScale().x, progress, 0.02f);
    float alpha = p->overlay->color().a;
    EXPECT_GT(alpha, 0.0f);
    // This 0.4 is the overlay's final alpha, as checked below, and not the animation's progress.
    EXPECT_LT(alpha, 0.4f);
    EXPECT_EQ(services.haptic.plays, 0);
    Frames(4);
    EXPECT_FLOAT_EQ(p->popupContent->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(p->overlay->color().a, 0.4f);
    // The haptic writes to the same journal as the events, so the last two entries prove that it
    // plays before didShow.
    std::vector<std::string> tail(journal.end() - 2, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"haptic", "P.didShow"}));
}

TEST_F(PopupTest, AnimatedHideRestoresAtOnceAndFinishesAtItsEnd) {
    auto* p = MakePopup<JournalPopup>(engine, "P");
    GameObject* open = OpenObject(p);
    Watch(p);
    p->Show();
    Frames(6);
    journal.clear();
    p->Hide();
    // Joystick images and open objects are restored in the Hide() call itself, while the content
    // stays up until the animation has ended.
    EXPECT_TRUE(services.joystick.imagesVisible);
    EXPECT_FALSE(open->activeSelf());
    EXPECT_TRUE(p->popupContent->gameObject()->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"P.willHide"}));
    Frames(2);  // 0.2 of 0.35 s
    // The scale runs from 1 to 0 along InBack, which is negative at first, so the content can be
    // slightly larger than full size at this point.
    EXPECT_NEAR(p->popupContent->localScale().x, 1.0f - EaseValue(Ease::InBack, 0.2f / 0.35f), 0.02f);
    Frames(2);
    EXPECT_FALSE(p->popupContent->gameObject()->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"P.willHide", "P.OnHide", "P.didHide"}));
}

TEST_F(PopupTest, NonAnimatedHideLeavesImagesAndOpenObjects) {
    auto* p = MakePopup<JournalPopup>(engine, "P");
    GameObject* open = OpenObject(p);
    p->Show(false);
    EXPECT_EQ(services.haptic.plays, 0);
    // Without animation the content goes off and OnHide runs within the call. The joystick images
    // and the open objects keep the state that Show gave them.
    p->Hide(false, true);
    EXPECT_FALSE(services.joystick.imagesVisible);
    EXPECT_TRUE(open->activeSelf());
    EXPECT_FALSE(p->popupContent->gameObject()->activeSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnShow", "P.OnHide"}));
}

// The first show would end at 0.5 s and the hide, begun at 0.2 s, at 0.55 s. The second show
// begins at 0.4 s, so both stale ends fall inside the last eight frames and must have no effect.
TEST_F(PopupTest, OverlappingTransitionsNeverActOnAStaleEnd) {
    auto* p = MakePopup(engine, "P");
    Watch(p);
    p->Show();
    Frames(2);
    p->Hide();  // during the show: no haptic nor didShow afterwards
    Frames(2);
    p->Show();  // during the hide: its end must not close the popup
    Frames(8);
    EXPECT_EQ(p->state, Popup::State::Showing);
    EXPECT_TRUE(p->popupContent->gameObject()->activeSelf());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.didHide"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P.didShow"), 1);
    EXPECT_EQ(services.haptic.plays, 1);
}

TEST_F(PopupTest, SkipEventOnlyFromTheCloseButton) {
    auto* offer = GameObject::Create("Offer")->AddComponent<uitest::FakeOffer>();
    auto* p = MakePopup(engine, "P");
    Watch(p);
    p->SetRewardItem(offer);
    p->Show();
    // Starts at -1 so that a later 0 proves two things: willHide was raised, and the skip had not
    // yet been reported at that moment.
    int skipsAtWillHide = -1;
    EventHandle h = p->onWillHide.Attach([&] { skipsAtWillHide = offer->skips; });
    p->CloseButtonClick();
    p->onWillHide.Detach(h);
    EXPECT_EQ(skipsAtWillHide, 0);
    EXPECT_EQ(p->state, Popup::State::Hidden);
    EXPECT_EQ(offer->skips, 1);

    // Being closed by another popup is not a skip, so the count stays at 1. The reward item also
    // survives both closings.
    p->Show();
    MakePopup(engine, "Other")->Show();
    EXPECT_EQ(p->state, Popup::State::Hidden);
    EXPECT_EQ(offer->skips, 1);
    EXPECT_EQ(p->rewardItem(), offer);
}

TEST_F(PopupTest, RewardPopupSwitchBlocksOnlyShowReward) {
    // The flag is consulted by ShowReward() alone; a plain Show() opens the same popup regardless.
    services.flags.rewardPopupDisabled = true;
    auto* p = MakePopup(engine, "P");
    p->ShowReward();
    EXPECT_EQ(p->state, Popup::State::Hidden);
    p->Show();
    EXPECT_EQ(p->state, Popup::State::Showing);
}

TEST_F(PopupTest, WithoutServicesNothingBreaks) {
    // Undoes what SetUp registered. Without remote flags ShowReward() must treat the reward popup
    // as allowed.
    UiServices::Current()->SetJoystickControl(nullptr);
    UiServices::Current()->SetSelectionHaptic(nullptr);
    UiServices::Current()->SetRemoteFlags(nullptr);
    auto* p = MakePopup(engine, "P");
    p->ShowReward();
    EXPECT_EQ(p->state, Popup::State::Showing);
    // Runs past the end of the show, where the haptic would play, so the missing service is really
    // reached.
    Frames(6);
    p->Hide();
    Frames(4);
    EXPECT_FALSE(p->popupContent->gameObject()->activeSelf());
}

TEST_F(PopupTest, DesignedShowingPopupClosesAtCreation) {
    Popup* p = nullptr;
    GameObject* content = nullptr;
    {
        // The batch holds back the creation step until the scope closes, so the popup sees its
        // content and its Showing state already set, as if designed that way.
        Engine::BuildBatch batch(engine);
        GameObject* root = GameObject::CreateWith<RectTransform>("P");
        content = GameObject::CreateWith<RectTransform>("C", root->transform());
        content->transform()->SetLocalScale(Vector3(2, 2, 2));
        p = root->AddComponent<Popup>();
        p->popupContent = static_cast<RectTransform*>(content->transform());
        p->state = Popup::State::Showing;
    }
    EXPECT_EQ(p->state, Popup::State::Hidden);
    EXPECT_FALSE(content->activeSelf());
    p->Show(false);
    // The content was designed at scale 2, so showing must return it to 2 and not to 1.
    EXPECT_FLOAT_EQ(content->transform()->localScale().x, 2.0f);
}

}  // namespace
