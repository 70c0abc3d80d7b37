/*
 * Buys a machine's workers in two ways, by a zone on the floor and by the buttons of a popup, and
 * follows each purchase from the payment to the unlock. Buying sets the building's isUnlocked
 * field at once and sends a report, while its IsUnlocked method turns true only after a wait; most
 * timings here measure that gap. The fixtures write saved purchases first, then make the buildings
 * switched off, fill in the machine and start it last. Tests that repeat this for several cases
 * replace the engine and clear the pointer lists each time.
 */
#include <filesystem>

#include "BuildingTestSupport.h"
#include "MachineTestSupport.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/LongClickButton.h"
#include "game/state/remote/RemoteConfigData.h"

namespace machine_testing {
namespace {

// Three worker buildings of 100, the first bought; the zone way.
class WorkerBuildingTest : public MachineFixture<building_testing::BuildingTest> {
protected:
    // In the order of the machine's own worker list, so workers[1] is the first one for sale when
    // one has been bought.
    std::vector<building_testing::Parts> workers;
    engine::Transform* zonePoint = nullptr;
    engine::TextMeshProUGUI* zoneText = nullptr;
    engine::Image* zoneFill = nullptr;
    engine::GameObject* zoneVisual = nullptr;

    // The first bought buildings start as owned and the rest owe their full 100. Passing 3 leaves
    // nothing for sale.
    void BuildWorkers(int bought = 1) {
        MakeWorld();
        Build();
        const std::vector<std::string> ids = {"worker1x1_building", "worker1x2_building", "worker1x3_building"};
        for (size_t i = 0; i < ids.size(); ++i) {
            auto item = MakeItem(ids[i], 100, {});
            if (static_cast<int>(i) < bought) {
                // The record is written before the building is made, so that the building finds it
                // when it loads. The paid amount equals the price, which leaves nothing owing.
                building_testing::Record saved(true, true, item);
                saved.cost.paidAmount = 100;
                SaveBefore(ids[i], saved);
            }
            building_testing::Parts p = MakeBuilding(ids[i], item, false);
            p.building->isAvailable = true;
            // Puts a wait between the purchase in the zone and the building's own unlock; the
            // tests below look at the state inside it.
            p.building->useDelayedUnlock = true;
            engine::GameObject* snap = engine::GameObject::Create("Snap", p.root->transform());
            // The points lie at x 0, 5 and 10, so the x of the zone alone tells which worker it
            // belongs to.
            snap->transform()->SetPosition(engine::Vector3(static_cast<float>(i) * 5.0f, 0.0f, 3.0f));
            p.building->snapPoint = snap->transform();
            // The handler keeps a Ref and tests it at each call, so an unlock raised when the
            // machine no longer exists does nothing.
            engine::Ref<Machine> line(machine);
            p.building->onUnlocked.Attach([line] {
                if (line) line.Get()->IncreaseRoadSize();
            });
            // Both lists get one entry per round and must stay the same length, as the model is
            // looked up by the worker's index.
            machine->workerBuildings.emplace_back(p.building);
            machine->workerModels.emplace_back(engine::GameObject::Create("Model", root->transform())->transform());
            workers.push_back(p);
        }
        zonePoint = engine::GameObject::Create("ZonePoint", root->transform())->transform();
        machine->zonePoint = zonePoint;
        zoneText =
            engine::GameObject::CreateWith<engine::RectTransform>("ZoneText")->AddComponent<engine::TextMeshProUGUI>();
        zoneFill = engine::GameObject::CreateWith<engine::RectTransform>("ZoneFill")->AddComponent<engine::Image>();
        machine->zoneText = zoneText;
        machine->zoneFillImage = zoneFill;
        zoneVisual = engine::GameObject::Create("ZoneVisual", root->transform());
        machine->machineNewObjects = {zoneVisual};
        // The buildings are switched on only when the machine's lists and zone parts are complete.
        for (auto& p : workers) p.root->SetActive(true);
        Start();
    }

    // The unlock reports sent so far, by name.
    static std::vector<std::string> Sent() {
        // Takes the whole journal of the current engine, oldest first, and keeps names containing
        // ":unlock:". Other events therefore cannot upset the exact lists that tests compare.
        std::vector<std::string> names;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.name.find(":unlock:") != std::string::npos) names.push_back(e.name);
        return names;
    }
    // The full history of preset haptics since the engine began. A test that cares about one
    // action notes the size first and compares only what came after it.
    static std::vector<engine::HapticPreset> Haptics() {
        std::vector<engine::HapticPreset> presets;
        for (const auto& p : engine::PlatformSystem::Current().haptics().played())
            if (p.kind == engine::HapticPlay::Kind::Preset) presets.push_back(p.preset);
        return presets;
    }
};

TEST_F(WorkerBuildingTest, TheLineStartsAsLongAsTheBoughtWorkersAndTheCurrentZoneStandsAtThePoint) {
    BuildWorkers(1);
    EXPECT_EQ(machine->lineLengthIndex(), 1);
    // The belt is 8 long with one worker bought. The unlock of a second one brings it to 10 in the
    // next test.
    EXPECT_FLOAT_EQ(belt->transform()->localScale().z, 8.0f);
    EXPECT_FLOAT_EQ(machine->splineEndPoint.Get()->localPosition().x, 12.0f);
    // Leaves time for the zone to be placed and then for its point to grow to 0.7.
    Run(0.2f + 0.45f);
    EXPECT_EQ(machine->currentWorkerIndex(), 1);
    const engine::Vector3 snap = workers[1].building->snapPoint.Get()->position();
    EXPECT_FLOAT_EQ(zonePoint->position().x, snap.x);
    EXPECT_FLOAT_EQ(workers[1].buy->transform()->position().x, snap.x);
    // The zone of a worker who is not yet for sale is kept 10 below the point, out of the player's
    // way.
    EXPECT_FLOAT_EQ(workers[2].buy->transform()->position().y, zonePoint->position().y - 10.0f);
    EXPECT_NEAR(zonePoint->localScale().x, 0.7f, 1e-4f);
    EXPECT_TRUE(zoneVisual->activeSelf());
}

// Follows one purchase through its wait, with a part payment on the next worker to show that
// nothing is lost by asking for the current worker in between.
TEST_F(WorkerBuildingTest, ADelayedUnlockIsNotCountedYetNotOfferedAgainAndKeepsPayments) {
    BuildWorkers(1);
    Run(0.3f);
    workers[2].building->SpendMoney(30);
    // Called as the zone would after the last payment. It sets isUnlocked and sends the money
    // report at once.
    machine->OnNewUnlock(workers[1].building);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:worker1x2_building:unlock:money:no_level"}));
    EXPECT_TRUE(workers[1].building->isUnlocked);
    // During the wait the count stays at 1, but the building offered is already workers[2]. The
    // field is checked again afterwards because asking must not clear it.
    EXPECT_EQ(machine->GetCurrentIndex(), 1);
    EXPECT_TRUE(workers[1].building->isUnlocked);
    // The 30 paid earlier still counts: 100 less 30 leaves 70.
    EXPECT_EQ(workers[2].building->GetRemainingAmount(), 70);
    EXPECT_EQ(machine->GetCurrentBuilding(), workers[2].building);
    Run(0.45f);
    // The old zone folds away first, to a scale of 0, before the unlock comes.
    EXPECT_NEAR(zonePoint->localScale().x, 0.0f, 1e-4f);
    // By now 1.45 s have passed since the purchase, which is past the wait.
    Run(1.0f);
    EXPECT_TRUE(workers[1].building->IsUnlocked());
    EXPECT_EQ(machine->GetCurrentIndex(), 2);
    // The building's own unlock reports it free; money was reported once.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:worker1x2_building:unlock:money:no_level",
                                                "factory:worker1x2_building:unlock:free:no_level"}));

    // Its unlock grows the line, and the next building's zone takes the point.
    Run(1.0f);
    EXPECT_FLOAT_EQ(belt->transform()->localScale().z, 10.0f);
    EXPECT_FLOAT_EQ(zonePoint->position().x, workers[2].building->snapPoint.Get()->position().x);
    EXPECT_FLOAT_EQ(workers[2].buy->transform()->position().x, zonePoint->position().x);
    // The same time that the fold took is enough for the point to grow back to 0.7 at its new
    // place.
    Run(0.45f);
    EXPECT_NEAR(zonePoint->localScale().x, 0.7f, 1e-4f);
}

// Whether a worker is left is decided at the purchase, not at the later unlock: the objects are
// gone right after the second call, with no frame in between.
TEST_F(WorkerBuildingTest, TheMaxObjectsGoWhenTheLastWorkerIsBoughtInTheZone) {
    BuildWorkers(1);
    engine::GameObject* max = engine::GameObject::Create("Max", root->transform());
    machine->maxObjects = {max};
    Run(0.3f);
    machine->OnNewUnlock(workers[1].building);
    EXPECT_TRUE(max->activeSelf());  // one left to buy
    // Lets the first purchase finish its wait before the next one begins.
    Run(2.0f);
    machine->OnNewUnlock(workers[2].building);
    EXPECT_FALSE(max->activeSelf());
}

// With nothing to buy, the machine must do without a current building. It shows a rest of 0 and a
// full bar for a moment and then hides the zone's objects.
TEST_F(WorkerBuildingTest, AfterTheLastWorkerTheZoneShowsZeroFullAndFoldsAwayOnce) {
    BuildWorkers(3);
    Run(0.3f);
    EXPECT_EQ(machine->GetCurrentBuilding(), nullptr);
    EXPECT_EQ(zoneText->text(), "0");
    EXPECT_FLOAT_EQ(zoneFill->fillAmount(), 1.0f);
    EXPECT_TRUE(zoneVisual->activeSelf());
    // The zone is still visible after 0.3 s and has gone by 0.85 s.
    Run(0.55f);
    EXPECT_FALSE(zoneVisual->activeSelf());
    // Three bought workers give a length index of 2, where one gave 1.
    EXPECT_EQ(machine->lineLengthIndex(), 2);
}

// The popup way: money (press and hold) and advertisement buttons.
class MachinePopupTest : public WorkerBuildingTest {
protected:
    Game::Scripts::Managers::CurrencyGroup* moneyGroup = nullptr;
    Game::Scripts::Managers::CurrencyGroup* adGroup = nullptr;
    Game::Scripts::Managers::CurrencyGroup* diamondGroup = nullptr;
    engine::HorizontalLayoutGroup* row = nullptr;
    std::vector<engine::TextMeshProUGUI*> rest;
    ZorvStudio::Popup* popup = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::Image* icon = nullptr;

    // The button and the text are children of the group's object. The group is not known to the
    // machine until the caller adds it to currencyGroups or currencyDic.
    Game::Scripts::Managers::CurrencyGroup* MakeGroup(CostType kind) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Group");
        auto* g = go->AddComponent<Game::Scripts::Managers::CurrencyGroup>();
        g->costType = kind;
        g->button = engine::GameObject::CreateWith<engine::RectTransform>("Button", go->transform())
                        ->AddComponent<engine::Button>();
        g->text = engine::GameObject::CreateWith<engine::RectTransform>("Text", go->transform())
                      ->AddComponent<engine::TextMeshProUGUI>();
        return g;
    }
    // The ids name the rows of the remote table that the machine looks up, so a test can pass one
    // that has no row. The first id is the worker already bought.
    void BuildPopup(std::vector<std::string> ids = {}) {
        // A fresh set of settings replaces the old one, which also drops any prices set by an
        // earlier case. It comes before the machine is built, as the popup way has to be chosen by
        // then.
        ZorvStudio::RemoteConfigs::RemoteConfig configs;
        configs.useMachinePopupSystem = true;
        ZorvStudio::RemoteConfigs::RemoteConfigData::SetConfigs(configs);
        MakeWorld();
        Build();
        moneyGroup = MakeGroup(CostType::Currency);
        // Only the money group gets press and hold; the others are bought with a single click.
        moneyGroup->longClickButton =
            moneyGroup->button.Get()->gameObject()->AddComponent<ZorvStudio::LongClickButton>();
        adGroup = MakeGroup(CostType::Rewarded);
        diamondGroup = MakeGroup(CostType::Diamond);
        machine->currencyGroups = {moneyGroup, adGroup, diamondGroup};
        row =
            engine::GameObject::CreateWith<engine::RectTransform>("Row")->AddComponent<engine::HorizontalLayoutGroup>();
        machine->buttonLayout = row;
        for (int i = 0; i < 2; ++i) {
            rest.push_back(
                engine::GameObject::CreateWith<engine::RectTransform>("Rest")->AddComponent<engine::TextMeshProUGUI>());
            machine->remainingAmountText.emplace_back(rest.back());
        }
        popup = engine::GameObject::CreateWith<engine::RectTransform>("Popup")->AddComponent<ZorvStudio::Popup>();
        machine->popup = popup;
        particle = engine::GameObject::Create("WorkerParticle")->AddComponent<engine::ParticleSystem>();
        // Stopped here so that a later isPlaying can come only from a purchase.
        particle->Stop();
        machine->workerParticle = particle;
        machine->particleOffset = engine::Vector3(0.0f, 1.0f, 0.0f);
        icon = engine::GameObject::CreateWith<engine::RectTransform>("Icon")->AddComponent<engine::Image>();
        machine->icon = icon;
        if (ids.empty()) ids = {"worker1x1_building", "worker1x2_building", "worker1x3_building"};
        for (size_t i = 0; i < ids.size(); ++i) {
            auto item = MakeItem(ids[i], 100, {});
            if (i == 0) {
                building_testing::Record saved(true, true, item);
                saved.cost.paidAmount = 100;
                SaveBefore(ids[i], saved);
            }
            building_testing::Parts p = MakeBuilding(ids[i], item, false);
            p.building->isAvailable = true;
            machine->workerBuildings.emplace_back(p.building);
            engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
            // The models stand at x 0, 5 and 10 and the particle offset is 1 upwards, so the
            // marker for workers[1] is expected at x 5 and y 1.
            model->transform()->SetPosition(engine::Vector3(5.0f * static_cast<float>(i), 0.0f, 7.0f));
            machine->workerModels.emplace_back(model->transform());
            workers.push_back(p);
        }
        for (auto& p : workers) p.root->SetActive(true);
        Start();
        // Lets the machine choose the current worker and set up the buttons before a test looks at
        // them.
        Run(0.25f);
    }
    // Each round is one tick of the money button, without the time that holding it would take. Ten
    // ticks pay a price of 100.
    void Pay(int ticks) {
        for (int i = 0; i < ticks; ++i) machine->OnBuyClicked(CostType::Currency);
    }
};

// With no advertisement on offer the money button stands at full size with a spacing of -40. A
// second button shrinks it to 0.85 and changes the spacing to -120.
TEST_F(MachinePopupTest, ButtonsComeFromTheRemoteTableWithTheDefaultForAMissingId) {
    BuildPopup();
    EXPECT_EQ(machine->data().rewardedAmount, 0);  // "worker1x2_building"
    EXPECT_TRUE(moneyGroup->button.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(adGroup->button.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(moneyGroup->button.Get()->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(row->spacing(), -40.0f);

    // The engine goes first and the lists after it, since their pointers lead into it. The second
    // round uses other ids, so records saved under the first ones do not apply.
    engine.reset();
    workers.clear();
    rest.clear();
    engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    BuildPopup({"w0", "no_such_id", "w2"});
    EXPECT_EQ(machine->data().rewardedAmount, 1);  // "default"
    EXPECT_TRUE(adGroup->button.Get()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(moneyGroup->button.Get()->transform()->localScale().x, 0.85f);
    EXPECT_FLOAT_EQ(row->spacing(), -120.0f);
}

TEST_F(MachinePopupTest, MoneyTicksPayTenEachAndTheLastOneCompletesThePurchase) {
    BuildPopup();
    const int before = IdleInventory::TotalMoney();
    const size_t hapticsBefore = Haptics().size();
    Pay(3);
    // Three ticks of 10 leave 70 of the 100, and the wallet has lost the same 30. No report is
    // sent for a part payment.
    EXPECT_EQ(workers[1].building->GetRemainingAmount(), 70);
    EXPECT_EQ(IdleInventory::TotalMoney(), before - 30);
    EXPECT_EQ(rest[0]->text(), "$70");
    EXPECT_TRUE(Sent().empty());
    Pay(7);
    EXPECT_TRUE(workers[1].building->isUnlocked);
    EXPECT_EQ(moneyGroup->text.Get()->text(), "OK");
    // The next worker is current as soon as the last tick is paid, while the one just bought is
    // still waiting for its unlock.
    EXPECT_EQ(machine->currentWorkerIndex(), 2);
    const std::vector<engine::HapticPreset> played = Haptics();
    // Cuts off what was played before the first tick. The rest must be exactly ten light impacts,
    // one for each tick, with nothing extra for completing the purchase.
    const std::vector<engine::HapticPreset> steps(played.begin() + static_cast<long>(hapticsBefore), played.end());
    EXPECT_EQ(steps, std::vector<engine::HapticPreset>(10, engine::HapticPreset::LightImpact));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:worker1x2_building:unlock:money:no_level"}));
    // The unlock follows the purchase by the popup's hide time plus 1.6 s, so this run ends just
    // beyond it.
    Run(0.35f + 1.6f + 0.05f);
    EXPECT_TRUE(workers[1].building->IsUnlocked());
    EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:worker1x2_building:unlock:money:no_level",
                                                "factory:worker1x2_building:unlock:free:no_level"}));
}

// At 60 frames a second the first repeat comes at frame 24, which is 0.4 s, and the later ones 9
// frames apart, which is 0.15 s.
TEST_F(MachinePopupTest, HoldingTheMoneyButtonPaysAtThePressThenAfterPointFourThenEveryPointOneFive) {
    BuildPopup();
    engine::PointerEventData press(nullptr);
    std::vector<int> paidAt;
    int remaining = workers[1].building->GetRemainingAmount();
    moneyGroup->longClickButton.Get()->OnPointerDown(press);
    // The press itself pays, before any frame has run, so it is recorded as frame 0.
    if (workers[1].building->GetRemainingAmount() != remaining) paidAt.push_back(0);
    for (int f = 1; f <= 60; ++f) {
        remaining = workers[1].building->GetRemainingAmount();
        Step();
        if (workers[1].building->GetRemainingAmount() != remaining) paidAt.push_back(f);
    }
    ASSERT_EQ(paidAt.size(), 5u);  // 0, 0.4, 0.55, 0.7 and 0.85 s
    EXPECT_EQ(paidAt[0], 0);
    EXPECT_NEAR(paidAt[1], 24, 1);
    for (size_t i = 2; i < paidAt.size(); ++i) EXPECT_NEAR(paidAt[i] - paidAt[i - 1], 9, 1) << i;
    // Five payments of 10 from the 100 owed.
    EXPECT_EQ(workers[1].building->GetRemainingAmount(), 50);
}

TEST_F(MachinePopupTest, ACompletedPurchaseHidesThePopupThenUnlocksThenMarksTheNewWorker) {
    BuildPopup();
    machine->OpenPopup();
    // Gives the popup time to finish opening, so the purchase is made with it fully shown.
    Run(0.6f);
    int hiddenAt = -1;
    popup->onWillHide.Attach([&] { hiddenAt = engine::Time::frameCount(); });
    // A pulse still running from before is stopped, not fought.
    engine::DOScale(*icon->transform(), 3.0f, 10.0f).SetId(554);
    Run(0.5f);
    // Frame numbers are compared with this one. The loop counter f starts right after it, so both
    // measure from the purchase.
    const int start = engine::Time::frameCount();
    Pay(10);
    ASSERT_TRUE(workers[1].building->isUnlocked);
    const float h = popup->hideDuration;
    int unlockedAt = -1;
    int particleAt = -1;
    float pulse = 0.0f;
    for (int f = 1; f <= 150; ++f) {
        Step();
        // Frame 8 is about 0.13 s in, near the top of the first pulse.
        if (f == 8) pulse = icon->transform()->localScale().x;
        if (unlockedAt < 0 && workers[1].building->IsUnlocked()) unlockedAt = f;
        if (particleAt < 0 && particle->isPlaying()) particleAt = f;
    }
    // The popup begins to hide 36 frames after the purchase. The unlock waits for the hide time
    // plus 1.6 s, and the particle follows 0.1 s, or six frames, later.
    EXPECT_NEAR(hiddenAt - start, 0.6f * 60.0f, 1.0f);
    EXPECT_NEAR(unlockedAt, (h + 1.6f) * 60.0f, 1.0f);
    EXPECT_NEAR(particleAt, (h + 1.7f) * 60.0f, 1.0f);
    EXPECT_FLOAT_EQ(particle->transform()->position().x, 5.0f);  // the worker just bought
    EXPECT_FLOAT_EQ(particle->transform()->position().y, 1.0f);
    EXPECT_NEAR(pulse, 1.07f, 0.01f);
    EXPECT_FLOAT_EQ(icon->transform()->localScale().x, 1.0f);  // two loops there and back
}

// Thirty of the 100 is paid in money first. The other currency then buys the building for its own
// full price of 5, and the money already paid is neither returned nor topped up.
TEST_F(MachinePopupTest, DiamondsAndTicketsBuyTheWholeBuildingWhateverMoneyWasPaid) {
    struct Case {
        CostType kind;
        std::string word;
    };
    // A folder per case: the purchase is saved at the click.
    engine::testing::TempFolder caseFolders[2];
    int n = 0;
    for (const Case& c : {Case{CostType::Diamond, "dmd"}, Case{CostType::Ticket, "tck"}}) {
        SCOPED_TRACE(c.word);
        engine::testing::TempFolder& caseFolder = caseFolders[n++];
        engine.reset();
        workers.clear();
        rest.clear();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{caseFolder.path().string()});
        BuildPopup();
        Game::Scripts::Managers::CurrencyGroup* group = diamondGroup;
        if (c.kind == CostType::Ticket) {
            group = MakeGroup(CostType::Ticket);
            // The fixture makes no ticket group, so the test puts one into the machine's
            // dictionary in the diamond group's place. It has to follow BuildPopup, since the
            // dictionary is changed after the machine has started.
            machine->currencyDic.erase(CostType::Diamond);
            machine->currencyDic[CostType::Ticket] = group;
        }
        machine->OpenPopup();
        EXPECT_FALSE(group->button.Get()->gameObject()->activeSelf());  // no price in this currency
        Pay(3);
        const int money = IdleInventory::TotalMoney();
        ZorvStudio::RemoteConfigs::RemoteConfig configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
        ZorvStudio::RemoteConfigs::WorkerBuildingData priced;
        (c.kind == CostType::Diamond ? priced.diamondAmount : priced.ticketAmount) = 5;
        // Without an advertisement there are two buttons, money and the one under test, which
        // gives the spacing of -120 expected below.
        priced.rewardedAmount = 0;
        configs.workerBuildingData.Set("worker1x2_building", priced);
        ZorvStudio::RemoteConfigs::RemoteConfigData::SetConfigs(configs);
        auto held = [&c] {
            return c.kind == CostType::Diamond ? IdleInventory::TotalDiamond() : IdleInventory::TotalTicket();
        };
        // Enough for the price of 5 with some left over, so a wrong amount taken would show in the
        // balance.
        IdleInventory::EarnMoney(7, IdleInventory::GetCurrencyByCostType(c.kind));
        const int before = held();
        // Opened a second time so that the machine reads the new price and shows the button.
        machine->OpenPopup();
        EXPECT_TRUE(group->button.Get()->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(row->spacing(), -120.0f);
        machine->OnBuyClicked(c.kind);
        EXPECT_TRUE(workers[1].building->isUnlocked);
        EXPECT_EQ(held(), before - 5);
        EXPECT_EQ(IdleInventory::TotalMoney(), money);
        EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:worker1x2_building:unlock:" + c.word + ":no_level"}));
        // KillById returns the number of tweens it stopped. Exactly 1 means that the purchase
        // started a single pulse and that it is still running.
        EXPECT_EQ(engine::Tweens::KillById(554), 1);  // the icon's pulse
    }
    engine.reset();  // before its folder goes
}

// A tick costs a fixed 10. With 9 in the wallet it is refused outright, although the 5 still owed
// could be covered.
TEST_F(MachinePopupTest, UnderTenInTheWalletNothingIsPaidEvenForASmallerRest) {
    BuildPopup();
    Pay(9);
    ASSERT_EQ(workers[1].building->GetRemainingAmount(), 10);
    // Paid to the building directly, since ticks of 10 cannot leave a rest of 5.
    workers[1].building->SpendMoney(5);
    ASSERT_EQ(workers[1].building->GetRemainingAmount(), 5);
    IdleInventory::SpendMoney(IdleInventory::TotalMoney() - 9);
    Pay(1);
    EXPECT_EQ(workers[1].building->GetRemainingAmount(), 5);
    EXPECT_EQ(IdleInventory::TotalMoney(), 9);
}

TEST_F(MachinePopupTest, OneWatchedAdBuysTheBuildingAndADeclinedOneNothing) {
    BuildPopup();
    machine->OnBuyClicked(CostType::Rewarded);
    // Game time stands still while the advertisement is open and must run again after either
    // outcome.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ads->Finish(false);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(workers[1].building->isUnlocked);
    // Taken after the declined advertisement, so the list below holds only what the watched one
    // played: a success and then a light impact.
    const size_t hapticsBefore = Haptics().size();
    machine->OnBuyClicked(CostType::Rewarded);
    ads->Finish(true);
    EXPECT_TRUE(workers[1].building->isUnlocked);
    const std::vector<engine::HapticPreset> played = Haptics();
    EXPECT_EQ(std::vector<engine::HapticPreset>(played.begin() + static_cast<long>(hapticsBefore), played.end()),
              (std::vector<engine::HapticPreset>{engine::HapticPreset::Success, engine::HapticPreset::LightImpact}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:worker1x2_building:unlock:rewarded:no_level"}));
    EXPECT_EQ(machine->currentWorkerIndex(), 2);
}

// Covers a stop between the charge and the unlock. The purchase must be on disk by then, and the
// next start has to complete it without charging again.
TEST_F(MachinePopupTest, APurchaseStoppedInsideItsWaitComesBackBoughtAndChargedOnce) {
    struct Case {
        CostType kind;
        const char* name;
    };
    // Each case runs on its own folder and restarts on a copy of it.
    engine::testing::TempFolder folders[3][2];
    int n = 0;
    for (const Case& c : {Case{CostType::Diamond, "diamonds"}, Case{CostType::Ticket, "tickets"},
                          Case{CostType::Rewarded, "advertisement"}}) {
        SCOPED_TRACE(c.name);
        engine::testing::TempFolder& first = folders[n][0];
        engine::testing::TempFolder& second = folders[n++][1];
        engine.reset();
        workers.clear();
        rest.clear();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{first.path().string()});
        BuildPopup();
        // For the advertisement case this reads the diamonds, which must not change at all.
        auto held = [&c] {
            return c.kind == CostType::Ticket ? IdleInventory::TotalTicket() : IdleInventory::TotalDiamond();
        };
        if (c.kind != CostType::Rewarded) {
            ZorvStudio::RemoteConfigs::RemoteConfig configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
            ZorvStudio::RemoteConfigs::WorkerBuildingData priced;
            (c.kind == CostType::Diamond ? priced.diamondAmount : priced.ticketAmount) = 5;
            configs.workerBuildingData.Set("worker1x2_building", priced);
            ZorvStudio::RemoteConfigs::RemoteConfigData::SetConfigs(configs);
            IdleInventory::EarnMoney(7, IdleInventory::GetCurrencyByCostType(c.kind));
            machine->OpenPopup();
        }
        const int money = IdleInventory::TotalMoney();
        const int before = held();
        machine->OnBuyClicked(c.kind);
        if (c.kind == CostType::Rewarded) ads->Finish(true);
        ASSERT_TRUE(workers[1].building->isUnlocked);
        // Half a second is well inside the hide time plus 1.6 s, so isUnlocked is set while
        // IsUnlocked is still false.
        Run(0.5f);  // inside the wait
        ASSERT_FALSE(workers[1].building->IsUnlocked());
        // Stopped here: the next start finds what the disk holds now.
        std::filesystem::copy(first.path(), second.path(), std::filesystem::copy_options::recursive);
        const int spent = held();
        EXPECT_EQ(spent, c.kind == CostType::Rewarded ? before : before - 5);

        engine.reset();
        workers.clear();
        rest.clear();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{second.path().string()});
        // Builds the same scene on the copied save. It writes a record for the first worker only,
        // so what is known about workers[1] comes from the copy.
        BuildPopup();
        // Longer than the whole wait, in case the unlock is replayed with its delay.
        Run(3.0f);
        EXPECT_TRUE(workers[1].building->IsUnlocked());
        EXPECT_TRUE(workers[1].openObject->activeSelf());
        EXPECT_EQ(machine->lineLengthIndex(), 2);
        EXPECT_EQ(machine->currentWorkerIndex(), 2);  // the next worker is for sale
        // The balance equals the one noted at the stop: the price was taken once, and the restart
        // neither charges nor refunds it.
        EXPECT_EQ(held(), spent);
        EXPECT_EQ(IdleInventory::TotalMoney(), money);
    }
    engine.reset();  // before its folders go
}

}  // namespace
}  // namespace machine_testing
