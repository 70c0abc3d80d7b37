// The café's offers in the booted first level, played by the stick and taps from a folder whose
// tutorial is finished and whose café and tables are bought, with the offers' delays shortened and
// the mediation stand-in answering: the receptionist hired for good, the party bought and thrown
// twice, a VIP served and paid, and the hire-helper button ignored and then tapped.
#include <iostream>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/SaveSystem.h"
#include "framework/ui/Popup.h"
#include "framework/ui/TimerUI.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/Plate.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/carrying/storages/VipInputStorage.h"
#include "game/characters/brains/SimpleMovement.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/rewards/offers/CafeReception.h"
#include "game/rewards/offers/HireHelperReward.h"
#include "game/rewards/offers/PartyController.h"
#include "game/rewards/offers/PartyCustomerController.h"
#include "game/rewards/offers/VipBrain.h"
#include "game/rewards/offers/VipCustomerController.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/staff/ReceptionBuyView.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

namespace content_testing {

namespace {

using content_testing::NamedComponent;
using content_testing::route::Go;
using content_testing::route::InCafe;

using namespace Game::Scripts;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

// True when no saucer found is asleep, so it is also true when none are found at all.
bool AllAwake() {
    for (auto* saucer : engine::FindObjectsOfType<Saucer>())
        if (saucer->isSleeping) return false;
    return true;
}
// Empty means no slot is busy and no dough waits at the input; null slots are passed over.
// Finished pizzas at the output are not looked at, so FetchPizzas checks those itself. The line
// must already be in the scene.
bool LineEmpty() {
    for (const auto& slot : NamedComponent<Machine>("PizzaMachineLine")->machineSlots)
        if (slot && slot->IsBusy()) return false;
    return Stored("PizzaMachineInput") == 0;
}
// Both the party type and the name prefix must match, so a party customer under another name is
// not counted as a guest.
int Guests() {
    int n = 0;
    for (auto* c : engine::FindObjectsOfType<RoomCustomerBrain>())
        n += c->customerType == Characters::CustomerType::Party && c->gameObject()->name().rfind("PartyGuest", 0) == 0
                 ? 1
                 : 0;
    return n;
}
// The prefix must start the plate's name and be followed at once by "Seat": "CafeTable1" matches
// "CafeTable1SeatA" but not "CafeTable10SeatA". Inactive plates are searched too.
int Seated(const std::string& prefix) {
    int n = 0;
    for (auto* plate : engine::FindObjectsOfType<Plate>(true))
        if (plate->gameObject()->name().rfind(prefix + "Seat", 0) == 0 && plate->hasCustomer) ++n;
    return n;
}
// Inactive workers count as well, so compare the result with an earlier count instead of expecting
// a fixed number.
int Workers(WorkerType type) {
    int n = 0;
    for (auto* w : engine::FindObjectsOfType<AIWorkerEasyBrain>(true)) n += w->workerType == type ? 1 : 0;
    return n;
}
// Matches any part of a design event's name over the whole journal, so the text passed in should
// run to the closing ":show" or ":skip" to keep the two apart.
int Events(const std::string& part) {
    int n = 0;
    for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
        if (e.service == "design" && e.name.find(part) != std::string::npos) ++n;
    return n;
}
// The state alone is not enough, as the content is still growing while it says Showing; a tap
// should wait for nearly full scale. An offer without a popup or content gives false.
bool Showing(const RewardItem& offer) {
    return offer.popup && offer.popup->state == ZorvStudio::Popup::State::Showing && offer.popup->popupContent &&
           offer.popup->popupContent->localScale().x > 0.99f;
}

// Pizzas from the hall: dough to the line, the chefs woken, the pizzas taken at the output.
bool FetchPizzas(Bot& bot, int wanted) {
    // Six dough are fetched whatever `wanted` is, so asking for more than the line makes of them
    // ends the trip early at the output.
    if (!Go(
            bot, "DoughTableOutput", [] { return Carried("dough") >= 6; }, 60.0f))
        return false;
    if (!bot.WalkTo(
            "PizzaMachineInput", [] { return Carried("dough") == 0; }, 30.0f))
        return false;
    // The result of this walk is ignored on purpose of the flow: if a saucer still sleeps after 10
    // s the trip goes on, and the wait at the output decides whether it succeeds.
    if (!AllAwake())
        bot.WalkTo(
            "PizzaMachineLineSaucersArea", [] { return AllAwake(); }, 10.0f);
    return bot.WalkTo(
        "PizzaMachineOutput",
        [wanted] {
            // True can mean fewer pizzas than wanted. With 6 wanted, 4 carried, the line empty and
            // nothing at the output, no more will come and the wait ends with 4. Carrying at least
            // one is required, or an idle line would end the wait with empty hands. Callers that
            // need an exact number must read Carried and come again.
            return Carried("pizza") >= wanted ||
                   (Carried("pizza") > 0 && LineEmpty() && Stored("PizzaMachineOutput") == 0);
        },
        60.0f);
}

// Into the offer's zone until its popup has grown in.
bool Visit(Bot& bot, RewardItem& offer) {
    // The zone is found by name, the offer's object name plus "Zone": "CafeVip" leads to
    // "CafeVipZone". Renaming either object breaks the visit.
    const bool ok = Go(
        bot, offer.gameObject()->name() + "Zone", [&] { return Showing(offer); }, 40.0f);
    if (!ok) {
        const engine::Vector3 at = Bot::Find("Player")->position(),
                              to = Bot::Find(offer.gameObject()->name() + "Zone")->position();
        // Printed on failure alone, to tell a chef who never arrived from an offer that was closed
        // or a popup that did not grow; -1 stands for no popup.
        std::cout << "[visit] chef at " << at.x << "," << at.z << " zone at " << to.x << "," << to.z << " open "
                  << offer.isOpen() << " popup " << (offer.popup ? static_cast<int>(offer.popup->state) : -1)
                  << std::endl;
    }
    return ok;
}

// The install and the save are written in the constructor, before a test creates its Boot on the
// same folder. The waits in the tests are tied to these delays: 8 s for a VIP within a wait of 15,
// 10 s for the party within 12, 6 s for the helper button within 10, and its 5 s fade within 6.
// Raise a delay and its wait must grow too.
class CafeOfferBoot : public PreparedGame {
protected:
    CafeOfferBoot() {
        // The mediation stand-in fills and answers on its own, half a second after the show.
        WriteAnsweringInstall(folder, server,
                              R"(, "rwVipShowDelay": "8", "rwPartyCustomerShowDelay": "10",
                                 "rwPartyCustomerEatAmount": "1", "buy_worker_slide_button_delay": "6",
                                 "rwBuyWorkerFadeDuration": "5")");
        // A folder whose tutorial is finished and whose hall, café and tables are bought.
        Prepare({"DoughTable", "SauceWorker1", "WorkerHire", "Cafe", "CafeTable1", "CafeTable2"});
    }

    static void Tickets(int n) { IdleInventory::EarnMoney(n, IdleInventory::GetCurrencyByType(CurrencyType::Ticket)); }
    // Needed before tapping a "Rewarded" button; the ticket buttons are tapped without it.
    static bool AdsReady(Bot& bot) {
        return bot.Wait([] { return Managers::AdsManager::Instance()->IsRewardedAdsReady(); }, 10.0f);
    }
};

}  // namespace

// Two boots share one folder: the first hires, the second shows that the hire was saved. The inner
// block ends the first Boot before the second begins.
TEST_F(CafeOfferBoot, TheReceptionistIsHiredByTheOfferWalksToTheDeskAndStaysHired) {
    {
        Boot boot(folder);
        Enter(boot);
        boot.Run(60);
        Bot bot(*boot.engine, &boot.log);
        auto* reception = NamedComponent<CafeReception>("CafeReception");
        ASSERT_NE(reception, nullptr);
        EXPECT_TRUE(reception->isOpen());
        EXPECT_FALSE(reception->GetIsBought());
        EXPECT_EQ(Events(":cafe_reception:offer:rewarded:show"), 1) << "the café's opening shows it";
        ASSERT_TRUE(Visit(bot, *reception));
        ASSERT_TRUE(AdsReady(bot));
        ASSERT_TRUE(bot.Tap("RewardCanvas/CafeReceptionPopup/Content/Rewarded"));
        // The clock must stop with the tap and run again once the reward is in; left at 0, the
        // receptionist could not walk.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(bot.Wait([&] { return reception->GetIsBought(); }, 3.0f));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(reception->isOpen());
        auto* walker = reception->simpleMovement.Get();
        // The mover switching itself off is the sign of arrival; the parent checked next shows
        // that it was attached to the desk's snap zone.
        ASSERT_TRUE(bot.Wait([&] { return !walker->enabled(); }, 20.0f)) << "the receptionist never reached the desk";
        EXPECT_EQ(walker->transform()->parent(), reception->snapZone()->transform());
        EXPECT_TRUE(engine::FindObjectOfType<CafeCustomerManager>()->isReceptionReady);
        EXPECT_TRUE(bot.Wait([] { return Seated("CafeTable1") + Seated("CafeTable2") > 0; }, 40.0f))
            << "nobody was seated";
        EXPECT_EQ(bot.fault(), "");
    }
    // Queued before the second boot, so that an answer is waiting when it asks the server.
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    Enter(again);
    again.Run(120);
    // Looked up afresh, as the first boot's pointer is out of scope and its objects belonged to
    // that run.
    auto* reception = NamedComponent<CafeReception>("CafeReception");
    ASSERT_NE(reception, nullptr);
    EXPECT_TRUE(reception->GetIsBought());
    EXPECT_FALSE(reception->isOpen());
    EXPECT_EQ(Events(":cafe_reception:offer:rewarded:show"), 0);
    auto* row = engine::FindObjectOfType<ReceptionBuyView>(true);
    ASSERT_NE(row, nullptr);
    // Redraws the row from the loaded state before its label is read; the view may be inactive,
    // hence the search with true.
    row->Reload();
    EXPECT_EQ(row->buyButton->group.text->text(), "MAX");
}

// Follows the offer through a full cycle: closed until both decor and table are bought, sold for
// an advertisement, closed by the meal, then back and sold for a ticket.
TEST_F(CafeOfferBoot, ThePartyIsBoughtThrownForAnAdAndAgainForTicketsAfterItsCountdown) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(60);
    Bot bot(*boot.engine, &boot.log);
    auto* offer = NamedComponent<PartyCustomerController>("CafePartyEntrance");
    auto* party = NamedComponent<PartyController>("CafeParty");
    ASSERT_TRUE(offer && party);
    EXPECT_FALSE(offer->isOpen());
    IdleInventory::EarnMoney(400);
    ASSERT_TRUE(Go(
        bot, "PartyDecorBuy", [] { return Unlocked("PartyDecor"); }, 40.0f));
    // The decor alone must not open the offer; the table is still to be bought.
    EXPECT_FALSE(offer->isOpen());
    ASSERT_TRUE(bot.Wait([] { return Bot::Find("PartyTableBuy") != nullptr; }, 5.0f))
        << "the party table is not offered";
    ASSERT_TRUE(Go(
        bot, "PartyTableBuy", [] { return Unlocked("PartyTable"); }, 40.0f));
    ASSERT_TRUE(offer->isOpen());
    EXPECT_TRUE(offer->roomCustomerBrain->gameObject()->activeInHierarchy());
    bot.Wait([] { return false; }, 11.0f);  // the hint's arrow goes

    // By advertisement: the game stands still until the stand-in rewards; one claim.
    ASSERT_TRUE(Visit(bot, *offer));
    ASSERT_TRUE(AdsReady(bot));
    ASSERT_TRUE(bot.Tap("RewardCanvas/CafePartyEntrancePopup/Content/Rewarded"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(bot.Wait([] { return Guests() > 0; }, 3.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Two more seconds give a second claim time to show: paid twice, the reward would bring more
    // than three guests.
    bot.Wait([] { return false; }, 2.0f);
    EXPECT_EQ(Guests(), 3) << "one guest per plate, once";
    ASSERT_TRUE(bot.Wait([&] { return party->CanStart(); }, 30.0f))
        << "the guests or the birthday person never arrived";
    EXPECT_EQ(Seated("PartyTable"), 3);

    // The first pizza starts it; the meal's end brings the birthday person back after the countdown.
    ASSERT_TRUE(FetchPizzas(bot, 3));
    ASSERT_TRUE(Go(
        bot, "PartyTableInput", [&] { return party->isStarted(); }, 60.0f));
    EXPECT_TRUE(bot.Wait([] { return Guests() == 0; }, 60.0f)) << "the guests never left";
    EXPECT_FALSE(party->isStarted());
    // The return is measured from the meal's end, so the 10 s delay fits the 12 s allowed.
    ASSERT_TRUE(bot.Wait([&] { return offer->isActivated(); }, 12.0f)) << "the birthday person is not back";
    EXPECT_TRUE(offer->roomCustomerBrain->gameObject()->activeInHierarchy());

    // By tickets, after its return.
    Tickets(1);
    ASSERT_TRUE(Visit(bot, *offer));
    ASSERT_TRUE(bot.Tap("RewardCanvas/CafePartyEntrancePopup/Content/Ticket"));
    EXPECT_EQ(IdleInventory::TotalTicket(), 0);
    // Checked straight after the tap, without a wait: a ticket brings the guests at once, while an
    // advertisement has to be answered first.
    EXPECT_EQ(Guests(), 3);
    EXPECT_TRUE(bot.Wait([&] { return party->CanStart(); }, 30.0f));
    EXPECT_EQ(bot.fault(), "");
}

TEST_F(CafeOfferBoot, AVipWalksInIsServedTenPizzasPaysOnePileAndTheNextComes) {
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    auto* offer = NamedComponent<VipCustomerController>("CafeVip");
    ASSERT_NE(offer, nullptr);
    // The table VIP sits out: the stacker VIP serves every call.
    offer->RemoveAvailableBrain(*NamedComponent<VipBrain>("CafeVip2"));
    // Shows that the shortened delay reached the game; otherwise the wait below could run out for
    // a reason unrelated to the VIP.
    EXPECT_EQ(ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwVipShowDelay, 8);
    ASSERT_TRUE(bot.Wait([&] { return offer->isOpen(); }, 15.0f)) << "no VIP stopped at the offer";
    VipBrain* vip = offer->currentVipBrain();
    ASSERT_EQ(vip, NamedComponent<VipBrain>("CafeVip1"));
    Tickets(1);
    ASSERT_TRUE(Visit(bot, *offer));
    ASSERT_TRUE(bot.Tap("RewardCanvas/CafeVipPopup/Content/Ticket"));
    EXPECT_FALSE(offer->isOpen());
    ASSERT_TRUE(bot.Wait([&] { return vip->requestObject->activeSelf(); }, 1.0f));

    auto* pile = NamedComponent<ZorvStudio::ArcadeIdleSystem::MoneySpawner>("CafeVipMoney");
    auto* request = vip->vipInputStorage();
    // One trip brings about six pizzas and may bring fewer, so trips repeat until ten are handed
    // over. The 400 s limit keeps a stalled line from looping for ever.
    while (request->currentItemAmount < 10 && bot.time() < 400.0f) {
        ASSERT_TRUE(FetchPizzas(bot, 6));
        const int need = 10 - request->currentItemAmount;
        const int had = Carried("pizza");
        ASSERT_TRUE(Go(
            bot, "CafeVip1Request",
            [&] { return request->currentItemAmount >= 10 || Carried("pizza") <= had - need || Carried("pizza") == 0; },
            30.0f));
    }
    ASSERT_EQ(request->currentItemAmount, 10);
    bot.Wait([] { return false; }, 0.5f);
    // Read now, because the request is cleared when the VIP gets back to its start. The worth
    // comes from the line's own pizzas, so it is not fixed here; ten worth 30 in all would have to
    // pay 60.
    const int value = request->currentValue;
    std::cout << "[vip] 10 pizzas worth " << value << std::endl;
    EXPECT_EQ(pile->spawnAmount, value * 2);
    EXPECT_TRUE(pile->hasItem() || bot.Wait([&] { return pile->hasItem(); }, 2.0f));
    const int before = IdleInventory::TotalMoney();
    ASSERT_TRUE(Go(
        bot, "CafeVipMoney", [&] { return IdleInventory::TotalMoney() > before; }, 20.0f));
    // The walk ends at the first rise in money; this second lets the rest arrive and would expose
    // a double credit.
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), before + value * 2) << "collected once";
    EXPECT_TRUE(vip->splineController()->enabled()) << "it walks on";
    // The call that fell due meanwhile is served as soon as it is back at its path's start.
    EXPECT_EQ(offer->pendingCalls(), 1);
    // A cleared request together with no pending call shows that the VIP was reset and sent out
    // again; it still has to walk to the offer before that opens.
    EXPECT_TRUE(
        bot.Wait([&] { return offer->pendingCalls() == 0 && vip->vipInputStorage()->currentItemAmount == 0; }, 20.0f))
        << "the VIP never reached its path's end";
    EXPECT_TRUE(bot.Wait([&] { return offer->isOpen(); }, 20.0f)) << "no next VIP";
    EXPECT_EQ(bot.fault(), "");
}

TEST_F(CafeOfferBoot, TheHireHelperButtonIsSkippedWhenIgnoredAndHiresAWorkerWhenTapped) {
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    auto* button = NamedComponent<HireHelperReward>("FactoryHireHelper");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->charUpgradeView);
    // Visible is reported before the slide has finished, which is why the tap further down waits
    // another half second.
    auto visible = [button] { return button->timerUI->state == ZorvStudio::TimerUI::State::Visible; };
    ASSERT_TRUE(bot.Wait(visible, 10.0f)) << "the button never slid in";
    EXPECT_EQ(Events("factory:offer_helper:offer:rewarded:show"), 1);
    // Left alone, the button goes after its 5 s fade and must log one skip.
    ASSERT_TRUE(bot.Wait([&] { return !visible(); }, 6.0f));
    EXPECT_EQ(Events("factory:offer_helper:offer:rewarded:skip"), 1);

    ASSERT_TRUE(AdsReady(bot));
    ASSERT_TRUE(bot.Wait(visible, 10.0f));
    bot.Wait([] { return false; }, 0.5f);  // slid in
    // Counted just before the tap, since the prepared folder already has a hired worker.
    const int workers = Workers(WorkerType::Factory);
    ASSERT_TRUE(bot.Tap("FactoryHireHelper/Content"));
    ASSERT_TRUE(bot.Wait([&] { return Workers(WorkerType::Factory) == workers + 1; }, 5.0f)) << "no worker was hired";
    // A tapped button leaves within a second instead of staying for its full fade.
    EXPECT_TRUE(bot.Wait([&] { return !visible(); }, 1.0f));
    EXPECT_EQ(bot.fault(), "");
}

}  // namespace content_testing
