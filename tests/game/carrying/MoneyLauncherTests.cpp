/*
 * Checks the pile of notes that flies to the player once: when notes leave, when the money is
 * credited and saved, and when the next tutorial step is asked for. Each launcher is built
 * inactive, given its slots and then activated, after which entering its trigger starts the
 * flight. The saved flag links the runs, as it decides whether a launcher shows itself at all.
 * Times are counted in frames of 1/60 s.
 */
#include "engine/storage/SaveSystem.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

class LauncherTest : public CarryingTest {
protected:
    RecordingOnboarding* onboarding = nullptr;
    MoneyHub* jumpHub = nullptr;

    // The recorder is installed before a test makes its launcher, so the tutorial request ends up
    // in its journal.
    void SetUp() override {
        jumpHub = UseMoneyHub();
        onboarding = GameObject::Create("onboarding")->AddComponent<RecordingOnboarding>();
        CarryingSeams::Current()->onboarding = onboarding;
    }
    MoneyLauncher* MakeLauncher() {
        GameObject* go = GameObject::Create("launcher");
        // The slots must be filled before activation, because the launcher reverses the list while
        // starting up. With 20 slots, note 19 is then at index 0.
        go->SetActive(false);
        auto* launcher = go->AddComponent<MoneyLauncher>();
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        launcher->myCol = box;
        for (int i = 0; i < launcher->amount; ++i)
            launcher->slots.push_back(GameObject::Create("note " + std::to_string(i), go->transform())->transform());
        go->SetActive(true);
        Frame();
        return launcher;
    }
    int Money() { return IdleInventory::TotalMoney(); }
    // The default of false makes a missing entry read as not collected.
    bool Saved() { return engine::SaveSystem::Store().Load("isMoneyCollected", false); }
};

TEST_F(LauncherTest, ThePileFliesCreditsSavesAndAsksForStepTwo) {
    MoneyLauncher* launcher = MakeLauncher();
    EXPECT_FLOAT_EQ(launcher->tutorialDelay(), 2.1f);
    // Slots were reversed: the last designer slot leaves first.
    engine::Ref<engine::Transform> first = launcher->slots[0];
    engine::Ref<engine::Transform> last = launcher->slots[19];
    launcher->OnTriggerEnter(ColliderOf(*player));
    EXPECT_FALSE(launcher->myCol->enabled());
    Frame();  // a wait of 0 is the next frame
    EXPECT_EQ(first->parent(), jumpHub->point.Get());
    Frame(59);  // 1.0 s
    EXPECT_NE(last->parent(), jumpHub->point.Get());
    launcher->OnTriggerEnter(ColliderOf(*player));  // a second entry does nothing
    // One frame, then 59 and 58 make 118, or 1.97 s. Nothing is credited yet, although most notes
    // have had time to leave: the 150 comes as one sum at 2.0 s, not note by note.
    Frame(58);                                      // 1.97 s
    EXPECT_EQ(Money(), 0);
    Frame(2);  // 2.0 s
    EXPECT_EQ(Money(), 150);
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(launcher->gameObject()->activeSelf());
    // 127 frames are 2.12 s, just past the tutorial delay of 2.1 s.
    Frame(7);  // past 2.1 s: the step first, then the launcher goes
    EXPECT_EQ(onboarding->steps, Journal{"StartRelatedTutorial 2 1 1"});
    EXPECT_FALSE(launcher->gameObject()->activeSelf());
    Frame(60);
    EXPECT_EQ(Money(), 150);
}

TEST_F(LauncherTest, NoStepTwoWhenTutorialsAreOffRemotely) {
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isTutorialDisabled = true;
    MoneyLauncher* launcher = MakeLauncher();
    launcher->OnTriggerEnter(ColliderOf(*player));
    // 3 s is well past the 2.1 s delay, so a request for the step would have been recorded by now.
    // The money is credited regardless of the setting.
    Frame(180);
    EXPECT_TRUE(onboarding->steps.empty());
    EXPECT_EQ(Money(), 150);
}

TEST_F(LauncherTest, ASavedFlagHidesTheLauncherWithoutCredit) {
    engine::SaveSystem::Store().Save("isMoneyCollected", true);
    MoneyLauncher* launcher = MakeLauncher();
    EXPECT_FALSE(launcher->gameObject()->activeSelf());
    EXPECT_EQ(Money(), 0);
}

TEST_F(LauncherTest, DisabledHalfWayItCreditsAndSavesAtOnce) {
    MoneyLauncher* launcher = MakeLauncher();
    launcher->OnTriggerEnter(ColliderOf(*player));
    // 1.0 s is half of the 2.0 s flight. Deactivation would stop whatever is still waiting, so the
    // whole 150 is settled at that moment, and the two further seconds show it is not paid again.
    Frame(60);
    launcher->gameObject()->SetActive(false);
    EXPECT_EQ(Money(), 150);
    EXPECT_TRUE(Saved());
    Frame(120);
    EXPECT_EQ(Money(), 150);
}

TEST_F(LauncherTest, AnotherCollectModeIsRefusedAtStart) {
    // The value 5 is cast in to stand for a mode the launcher does not handle. The refusal is seen
    // as a single error in the log.
    jumpHub->type = static_cast<MoneyCollectType>(5);
    GameObject* go = GameObject::Create("launcher");
    go->AddComponent<MoneyLauncher>();
    Frame();
    EXPECT_EQ(log.Count("moneyCollectType", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace carrying_testing
