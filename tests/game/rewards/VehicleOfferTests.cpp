// The vehicle offer (its variants, the ride and its withdrawal for a costume other than the Chef)
// and the developer panel's opening of offers through the reward manager.
#include "framework/ui/Panel.h"
#include "game/characters/looks/ModelGroup.h"
#include "game/characters/player/ModelChanger.h"
#include "game/rewards/offers/MoneyBag.h"
#include "game/rewards/offers/ResourceThrower.h"
#include "game/rewards/offers/SuperWorkerItem.h"
#include "game/rewards/offers/Vehicle.h"
#include "game/shell/menus/MenuManager.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

// The order counts: a variant's place here is its index in the offer, so 0 is the Hoverboard, 1
// Thor and 2 the Boots. The expected turns and the ride cases below use these numbers.
constexpr VehicleType kVariants[] = {VehicleType::Hoverboard, VehicleType::Thor, VehicleType::Boots};

// Fixture with a player who owns a wardrobe. SetUp makes no offer, so a test calls MakeVehicle
// first and activates the result before Open, ShownIcon or the offer's parts tell it anything.
class VehicleTest : public RewardTest {
protected:
    Vehicle* offer = nullptr;
    // Same order as the badge's own icon list, so an index found here is the badge's icon index.
    std::vector<engine::Image*> icons;

    void SetUp() override {
        RewardTest::SetUp();
        Frame();  // the player starts without a wardrobe, so it stays the Chef
        // The Chef and the Alien, each able to ride every vehicle.
        engine::GameObject* wardrobe = engine::GameObject::Create("Wardrobe", player->transform());
        auto* changer = wardrobe->AddComponent<ModelChanger>();
        for (ModelType model : {ModelType::Chef, ModelType::Alien}) {
            ModelGroup group;
            group.modelType = model;
            group.modelTransform = engine::GameObject::Create("Costume", wardrobe->transform())->transform();
            // None gets an entry as well, since a dismount puts the player back to
            // VehicleType::None while the costume stays on.
            for (VehicleType type :
                 {VehicleType::Hoverboard, VehicleType::Thor, VehicleType::None, VehicleType::Boots}) {
                VehicleItem ride;
                ride.vehicleType = type;
                group.vehicleItems.push_back(ride);
            }
            // The push copies the group, so its ride entries have to be complete by now.
            changer->modelGroups.push_back(group);
        }
        brain->modelChanger = changer;
    }

    // Builds the offer but does not activate it. The withdrawal test needs that gap to change the
    // costume before the offer starts.
    Vehicle* MakeVehicle() {
        offer = MakeOffer<Vehicle>("vehicle");
        offer->rewardType = RewardType::Vehicle;
        offer->canvasText = engine::GameObject::CreateWith<engine::RectTransform>("VehicleText", offer->transform())
                                ->AddComponent<engine::TextMeshProUGUI>();
        // Each variant gets its own id, text, look and image, so a test can tell which one is on
        // show. Thor, for example, has the id "ride_Thor" and the text "Thor!".
        for (VehicleType type : kVariants) {
            VehicleItem variant;
            variant.vehicleType = type;
            const std::string name(VehicleTypeName(type));
            variant.id = "ride_" + name;
            variant.canvasText = name + "!";
            variant.vehicleObjects = {engine::GameObject::Create(name + "Look", offer->transform())};
            auto* image = engine::GameObject::CreateWith<engine::RectTransform>(name + "Image", canvas)
                              ->AddComponent<engine::Image>();
            variant.image = image;
            offer->relatedImages.emplace_back(image);
            offer->vehicleItems.push_back(variant);
        }
        ZorvStudio::TimerUI* badge = Parts(offer).badge;
        // One icon for each vehicle that can be ridden; None has no icon of its own.
        for (int i = 0; i < 3; ++i) {
            icons.push_back(engine::GameObject::CreateWith<engine::RectTransform>("Icon", badge->transform())
                                ->AddComponent<engine::Image>());
            badge->icons.emplace_back(icons.back());
        }
        return offer;
    }

    // Runs the show timer out and gives the offer seven frames to open. A failed ASSERT leaves
    // only this helper, not the test that called it, so the caller goes on with a closed offer.
    void Open() {
        offer->IncreaseShowTimer();
        Frame(7);
        ASSERT_TRUE(offer->isOpen());
    }

    // Gives the index of the first enabled icon, or -1 when all are off. If several were on, the
    // lowest would be reported.
    int ShownIcon() const {
        for (size_t i = 0; i < icons.size(); ++i)
            if (icons[i]->enabled()) return static_cast<int>(i);
        return -1;
    }
};

// Each pass opens the offer, compares the parts on show with the variant at the current index, and
// closes it again so that the next opening counts as a new turn.
TEST_F(VehicleTest, VariantsTakeTurnsPerOpeningButNotAfterAnOffScreenClose) {
    Activate(MakeVehicle());
    EXPECT_EQ(offer->showDelay, 210);
    EXPECT_EQ(offer->fadeDuration, 30);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        Open();
        const int index = offer->currentVehicleIndex();
        shown.push_back(index);
        const VehicleItem& variant = offer->vehicleItems[static_cast<size_t>(index)];
        EXPECT_EQ(offer->itemId, variant.id);
        EXPECT_EQ(offer->canvasText->text(), variant.canvasText);
        // Goes through all variants, since the ones not in turn must be hidden as well as the
        // current one shown.
        for (size_t v = 0; v < offer->vehicleItems.size(); ++v) {
            EXPECT_EQ(offer->vehicleItems[v].vehicleObjects[0]->activeSelf(), static_cast<int>(v) == index);
            EXPECT_EQ(offer->vehicleItems[v].image->enabled(), static_cast<int>(v) == index);
        }
        offer->SetActivity(false, false, false);
    }
    // The index moves on before the variant is shown, so the first opening shows 1 and not 0. The
    // fourth wraps round: 1, 2, 0, 1.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
    // Thor is index 1, which came up in the first and the fourth opening, hence two events.
    EXPECT_EQ(Count(":ride_Thor:offer:rewarded:show"), 2) << "the show carries the variant's id";

    offer->isFadedBySmartSystem = true;  // as the off-screen close leaves it
    // The last turn showed 1, so an ordinary opening would now move on to 2. The flag set above
    // keeps the same variant.
    Open();
    EXPECT_EQ(offer->currentVehicleIndex(), 1);
}

struct RideCase {
    const char* label;
    // Index into kVariants, compared with the offer's current index.
    int variant;
    VehicleType type;
    // Index of the badge icon that must be lit during the ride.
    int icon;
};

class VehicleRides : public VehicleTest, public ::testing::WithParamInterface<RideCase> {};

TEST_P(VehicleRides, AClaimMountsTheVariantWithItsIconForItsTimeThenDismounts) {
    const RideCase& c = GetParam();
    Activate(MakeVehicle());
    // Opens and closes until the wanted variant is the one on show. Turns run 1, 2, 0, so Thor
    // needs one opening, the Boots two and the Hoverboard three. The isOpen part matters because
    // an index that happens to match before the first opening must not end the loop.
    while (offer->currentVehicleIndex() != c.variant || !offer->isOpen()) {
        offer->SetActivity(false, false, false);
        Open();
    }
    // Fill comes before the click because it brings the popup up; the withdrawal test below
    // asserts the Showing state right after it.
    Fill(offer);
    Click(Parts(offer).freeButton);
    EXPECT_EQ(brain->currentVehicle, c.type);
    EXPECT_EQ(ShownIcon(), c.icon);
    EXPECT_FLOAT_EQ(Parts(offer).badge->timerElement->countdown(), 120.0f);
    EXPECT_FALSE(offer->isOpen());
    // The ride lasts 120 s. At 119.5 s it must still run, and one second later, at 120.5 s, it
    // must be over.
    Seconds(119.5f);
    EXPECT_EQ(brain->currentVehicle, c.type);
    Seconds(1.0f);
    EXPECT_EQ(brain->currentVehicle, VehicleType::None);
}

// The label becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, VehicleRides,
                         ::testing::Values(RideCase{"Hoverboard", 0, VehicleType::Hoverboard, 0},
                                           RideCase{"Thor", 1, VehicleType::Thor, 1},
                                           RideCase{"Boots", 2, VehicleType::Boots, 2}),
                         [](const auto& info) { return std::string(info.param.label); });

// Goes through the manager instead of the popup: the offer is never opened, yet its badge counts
// the granted time.
TEST_F(VehicleTest, AGrantRidesForItsSecondsAndNoneDismounts) {
    Activate(MakeVehicle());
    manager->vehicle = offer;
    // None shares index 0 with the Hoverboard, so the icon index alone does not tell whether a
    // ride is on.
    EXPECT_EQ(Vehicle::IconOf(VehicleType::None), 0);
    // The caller's 30 s replace the 120 s of a claimed offer.
    manager->EarnVehicle(VehicleType::Thor, 30.0f);
    EXPECT_EQ(brain->currentVehicle, VehicleType::Thor);
    EXPECT_EQ(ShownIcon(), 1);
    EXPECT_FLOAT_EQ(Parts(offer).badge->timerElement->countdown(), 30.0f);
    // Granting None ends the running ride at once, with no time passing and well before its 30 s
    // are up.
    manager->EarnVehicle(VehicleType::None, 0.0f);
    EXPECT_EQ(brain->currentVehicle, VehicleType::None);
}

// The costume can come before or after the offer starts; either way it is withdrawn once.
class VehicleWithdrawal : public VehicleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VehicleWithdrawal, AnotherCostumeWithdrawsTheOfferForGood) {
    const bool costumeFirst = GetParam();
    MakeVehicle();
    if (costumeFirst) brain->SetModel(ModelType::Alien);
    Activate(offer);
    // The steps of Open without its assertion, because an offer whose costume came first must not
    // open here.
    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_EQ(offer->isRemoved(), costumeFirst);
    if (!costumeFirst) {
        ASSERT_TRUE(offer->isOpen());
        Fill(offer);
        ASSERT_EQ(Parts(offer).popup->state, ZorvStudio::Popup::State::Showing);
        // Gives the map an entry, so that finding it empty later shows that the withdrawal cleared
        // it.
        offer->rewardTimeDatas[GameAreaLevel::Pizza] = {true, 12.0f, {}};
        brain->SetModel(ModelType::Alien);
    }
    EXPECT_TRUE(offer->isRemoved());
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_FALSE(Parts(offer).badge->gameObject()->activeSelf());
    EXPECT_TRUE(offer->rewardTimeDatas.empty());
    EXPECT_NE(Parts(offer).popup->state, ZorvStudio::Popup::State::Showing);

    brain->SetModel(ModelType::Chef);
    // 300 s is more than the offer's show delay of 210, so a delay still running would have ended
    // by now. Going back to the Chef does not bring the offer back.
    Seconds(300.0f);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    manager->vehicle = offer;
    manager->EarnVehicle(VehicleType::Thor, 30.0f);
    EXPECT_EQ(brain->currentVehicle, VehicleType::None) << "no ride the hidden badge could end";
}

// Bool() supplies false and true, which give the tests the names OfferFirst and CostumeFirst.
INSTANTIATE_TEST_SUITE_P(Orders, VehicleWithdrawal, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "CostumeFirst" : "OfferFirst"); });

// ---- developer panel

struct DeveloperCase {
    const char* label;
    int index;
    // Position in the test's list of offers; -1 matches no position, so every offer must stay
    // closed.
    int opened;  // 0 gold pizza, 1 money bag, 2 vehicle, 3 super worker, -1 none
};

class DeveloperOpening : public RewardTest, public ::testing::WithParamInterface<DeveloperCase> {};

TEST_P(DeveloperOpening, OpensTheOfferOfItsIndexATenthOfASecondAfterResuming) {
    const DeveloperCase& c = GetParam();
    std::vector<RewardItem*> offers;
    auto* gold = MakeOffer<ResourceThrower>("gold");
    auto* bag = MakeOffer<MoneyBag>("bag");
    auto* ride = MakeOffer<Vehicle>("ride");
    auto* worker = MakeOffer<SuperWorkerItem>("worker");
    // The list order has to agree with the numbering of DeveloperCase::opened.
    for (RewardItem* offer : std::initializer_list<RewardItem*>{gold, bag, ride, worker}) {
        offer->jumpRoomTypes.clear();
        offers.push_back(Activate(offer));
    }
    manager->resourceThrower = gold;
    manager->moneyBag = bag;
    manager->vehicle = ride;
    manager->superWorkerItem = worker;
    auto* menus = engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
    auto* panel = engine::GameObject::Create("EditorPanel")->AddComponent<ZorvStudio::Panel>();
    menus->editorPanel = panel;
    Frame();
    // Starts from a paused game, so the call below has to set the time scale back to 1 before its
    // scaled delay can run.
    game->PauseGame();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);

    manager->SetActiveReward(c.index);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // 0.09 s falls just short of the tenth, so nothing may be open yet. The next 0.02 s bring it
    // to 0.11 s.
    engine.Step(0.09f);
    for (RewardItem* offer : offers) EXPECT_FALSE(offer->isOpen());
    engine.Step(0.02f);
    Frame(10);  // the super worker's show timer runs the last tenth
    for (size_t i = 0; i < offers.size(); ++i)
        EXPECT_EQ(offers[i]->isOpen(), static_cast<int>(i) == c.opened) << offers[i]->gameObject()->name();
}

// 4 and -1 lie outside the four offers: they open nothing, but the game still resumes and the
// panel still closes.
INSTANTIATE_TEST_SUITE_P(Cases, DeveloperOpening,
                         ::testing::Values(DeveloperCase{"GoldPizza", 0, 0}, DeveloperCase{"MoneyBag", 1, 1},
                                           DeveloperCase{"Vehicle", 2, 2}, DeveloperCase{"SuperWorker", 3, 3},
                                           DeveloperCase{"Other", 4, -1}, DeveloperCase{"Negative", -1, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RewardTest, TheSuperWorkerOpensOnlyWhenItsShowTimerMayCount) {
    auto* worker = MakeOffer<SuperWorkerItem>("worker");
    worker->hasTimerEffect = false;
    Activate(worker);
    manager->superWorkerItem = worker;
    map->OnEnter();
    // The request is made while the map is entered. It is held rather than lost: 2 s later the
    // offer is still closed, and ten frames after the map is left it opens without a second call.
    manager->SetActiveReward(3);
    Seconds(2.0f);
    EXPECT_FALSE(worker->isOpen()) << "held back by the map";
    map->OnExit();
    Frame(10);
    EXPECT_TRUE(worker->isOpen());
}

}  // namespace

}  // namespace reward_testing
