/*
 * Tests a panel that fades in and out, tells the popup manager when it opens or closes, and
 * switches the joystick. The first argument of SetFade is true to close and false to open; the
 * second matters for the joystick when a close ends. Opening and closing each lock the fader for a
 * while, so the tests place requests just inside or outside that time. Closing leaves the
 * manager's list at once, but the panel stays active until a delay has passed.
 */
#include <gtest/gtest.h>

#include "UiFakes.h"
#include "engine/core/Time.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/PopupManager.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

struct FaderTest : ::testing::Test {
    uitest::Services services;
    Engine engine;
    void SetUp() override { services.Register(); }

    PanelFader* MakeFader(const std::string& name, bool hideOnOthers = true) {
        // The batch stays open until the function returns, so the panel, images and texts are
        // assigned before it ends.
        Engine::BuildBatch batch(engine);
        GameObject* root = GameObject::CreateWith<RectTransform>(name);
        GameObject* panel = GameObject::CreateWith<RectTransform>(name + "Panel", root->transform());
        auto* image = panel->AddComponent<Image>();
        // This alpha of 0.8 is the value a completed fade-in has to return to, not 1.
        image->SetColor(Color(1, 1, 1, 0.8f));
        GameObject* label = GameObject::CreateWith<RectTransform>(name + "Label", panel->transform());
        auto* text = label->AddComponent<TextMeshProUGUI>();
        panel->SetActive(false);
        auto* fader = root->AddComponent<PanelFader>();
        fader->panel = panel->transform();
        // The same image is listed twice, so a fade must not take the already faded alpha for the
        // designed one when it meets the image again.
        fader->images = {image, image};
        fader->texts = {text};
        fader->hidePanelOnPanelOpened = hideOnOthers;
        return fader;
    }
    GameObject* PanelOf(PanelFader* f) { return f->panel->gameObject(); }
    Image* ImageOf(PanelFader* f) { return f->images[0].Get(); }
    // Real seconds, in 0.05 s frames.
    void Seconds(float s) { engine.Run(static_cast<int>(s / 0.05f + 0.5f), 0.05f); }
    // Asks for the instance on each call rather than caching it, so it works for whichever manager
    // the current engine has.
    PopupManager& manager() { return *PopupManager::Instance(); }
};

TEST_F(FaderTest, OpenStopsTimeOnlyForTheJoystickAndFadesToTheDesignedAlphas) {
    PanelFader* f = MakeFader("Shop");
    // Starting at half speed makes the reset to 1 by the opening visible.
    Time::SetTimeScale(0.5f);
    f->SetFade(false, true);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(services.joystick.active);
    EXPECT_TRUE(PanelOf(f)->activeSelf());
    EXPECT_TRUE(manager().IsAnyPanelOpen());
    // The alpha drops to 0 within the call itself, before a frame runs, so the panel does not
    // flash at full strength.
    EXPECT_FLOAT_EQ(ImageOf(f)->color().a, 0.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(ImageOf(f)->color().a, 0.8f);
    EXPECT_FLOAT_EQ(f->texts[0]->alpha(), 1.0f);
}

TEST_F(FaderTest, CloseUnregistersAtOnceAndFinishesAfterTheDelay) {
    PanelFader* f = MakeFader("Shop");
    f->SetFade(false, true);
    Seconds(0.6f);
    // From here two states differ: the manager no longer lists the fader, but isOpen() stays true
    // until the delay ends, between 0.55 and 0.65 s later.
    f->SetFade(true, false);
    EXPECT_FALSE(manager().IsAnyPanelOpen());
    EXPECT_TRUE(f->isOpen());
    Seconds(0.55f);
    EXPECT_TRUE(PanelOf(f)->activeSelf());
    EXPECT_FALSE(services.joystick.calls.back() == "active");
    Seconds(0.1f);
    EXPECT_FALSE(PanelOf(f)->activeSelf());
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(services.joystick.calls.back(), "inactive");  // joyStickState false was asked for
}

struct LockCase {
    const char* name;
    bool openFirst;  // the fader is open before the close
    float gap;       // real seconds between the close and the open
    bool endsOpen;
};

TEST_F(FaderTest, FadeLockTable) {
    // Closing an already closed fader also locks it: an open after 0.4 s is dropped, one after 0.6
    // s is taken. Closing an open fader blocks for longer, so 0.55 s is still too early there and
    // 0.7 s is enough. A dropped request is not queued, hence the panel ends closed.
    const LockCase cases[] = {
        {"close on closed, open within the lock", false, 0.4f, false},
        {"close on closed, open after the lock", false, 0.6f, true},
        {"open during the close delay", true, 0.55f, false},
        {"open after the close delay", true, 0.7f, true},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFader* f = MakeFader(c.name);
        if (c.openFirst) {
            f->SetFade(false, true);
            Seconds(0.6f);
        }
        f->SetFade(true, true);
        Seconds(c.gap);
        f->SetFade(false, true);
        // Long enough for an accepted fade, or a close still running, to finish before the state
        // is read.
        Seconds(1.0f);
        EXPECT_EQ(f->isOpen(), c.endsOpen);
        EXPECT_EQ(PanelOf(f)->activeSelf(), c.endsOpen);
        // Takes this fader out of play so that it cannot affect the next case, which builds its
        // own.
        f->gameObject()->SetActive(false);
        Seconds(1.0f);
    }
}

TEST_F(FaderTest, SecondRequestWithinTheLockIsIgnored) {
    PanelFader* f = MakeFader("Shop");
    f->SetFade(false, true);
    Seconds(0.2f);
    f->SetFade(true, true);  // locked: stays open
    // Repeating the open must not list the fader twice, which the count of 1 confirms.
    f->SetFade(false, true);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(manager().otherPanelFaders.size(), 1u);
    // Now 0.2 + 0.35 = 0.55 s after the first open, so the lock is over. The ignored requests did
    // not restart it, or this close would fail.
    Seconds(0.35f);
    f->SetFade(true, true);
    EXPECT_FALSE(manager().IsAnyPanelOpen());
}

TEST_F(FaderTest, FadeInStallsAtTimeScaleZeroWhileFadeOutCompletes) {
    PanelFader* f = MakeFader("Shop");
    f->SetFade(false, true);
    Seconds(0.1f);
    // The fade-in runs on scaled time and freezes part way; the fade-out and its closing delay run
    // on real time, so a panel can still be closed in a paused game.
    Time::SetTimeScale(0.0f);
    float stalled = ImageOf(f)->color().a;
    Seconds(1.0f);
    EXPECT_GT(stalled, 0.0f);
    EXPECT_FLOAT_EQ(ImageOf(f)->color().a, stalled);
    f->SetFade(true, true);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(ImageOf(f)->color().a, 0.0f);
    EXPECT_FALSE(PanelOf(f)->activeSelf());
    Time::SetTimeScale(1.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ImageOf(f)->color().a, 0.0f);  // the stalled fade-in does not come back
}

TEST_F(FaderTest, PopupClosesFadersExceptThoseThatIgnoreOthers) {
    PanelFader* shop = MakeFader("Shop");
    PanelFader* kept = MakeFader("Kept", false);
    shop->SetFade(false, true);
    Seconds(0.6f);
    // Opening the second fader closes the first, so the list holds one entry and not two.
    kept->SetFade(false, true);
    EXPECT_FALSE(manager().otherPanelFaders.empty());
    EXPECT_EQ(manager().otherPanelFaders.size(), 1u);
    // The popup would close an ordinary fader; this one has hidePanelOnPanelOpened off and stays
    // listed beside it.
    uitest::MakePopup(engine, "Popup")->Show();
    EXPECT_TRUE(kept->isOpen());
    EXPECT_EQ(manager().otherPanelFaders.size(), 1u);
    EXPECT_EQ(manager().otherPopups.size(), 1u);
}

TEST_F(FaderTest, DelayedRestoreLeavesTheJoystickOffUnderAnotherFader) {
    PanelFader* a = MakeFader("A");
    PanelFader* b = MakeFader("B");
    a->SetFade(false, true);
    Seconds(0.6f);
    b->SetFade(false, true);  // closes A
    EXPECT_FALSE(manager().otherPanelFaders.empty());
    // A's delayed end falls in this span. It would turn the joystick back on, but B is open by
    // then, so it has to stay off until B closes.
    Seconds(0.7f);
    EXPECT_FALSE(a->isOpen());
    EXPECT_FALSE(services.joystick.active);
    b->SetFade(true, true);
    Seconds(0.7f);
    EXPECT_TRUE(services.joystick.active);
}

TEST_F(FaderTest, EnteringASubModeClosesAnOpenFader) {
    uitest::FakeLevel level;
    // Set before the fader is made, so that it can subscribe to the level's events.
    UiServices::Current()->SetCurrentLevel(&level);
    PanelFader* f = MakeFader("Shop");
    f->SetFade(false, true);
    Seconds(0.6f);
    level.mapEnter.Raise();
    EXPECT_FALSE(manager().IsAnyPanelOpen());
    Seconds(0.7f);
    EXPECT_FALSE(f->isOpen());
    // Deactivating the fader has to remove its handler from the level.
    f->gameObject()->SetActive(false);
    EXPECT_EQ(level.mapEnter.handlerCount(), 0u);
    // The level is a local object that dies before the fixture's engine, so the services must not
    // keep pointing at it.
    UiServices::Current()->SetCurrentLevel(nullptr);
}

TEST_F(FaderTest, FindChildsWalksDepthFirstBelowTheRoot) {
    PanelFader* f = MakeFader("Shop");
    // The search root. The old image list held a duplicate, so a size of 1 afterwards shows the
    // lists are rebuilt rather than extended; the label is found two levels down although its
    // panel is inactive.
    f->childTransform = f->transform();
    f->FindChilds();
    ASSERT_EQ(f->images.size(), 1u);
    ASSERT_EQ(f->texts.size(), 1u);
    EXPECT_EQ(f->texts[0]->gameObject()->name(), "ShopLabel");
}

}  // namespace
