// The reward manager: lending points, and the switches it applies to every offer.
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

// Creates a point that the manager does not know yet; each test puts it into a group or list
// itself.
RewardPoint* MakePoint(const std::string& name, engine::Vector3 at, RoomType room) {
    auto* point = engine::GameObject::Create(name)->AddComponent<RewardPoint>();
    point->transform()->SetPosition(at);
    point->roomType = room;
    return point;
}

// Demands exactly one entry, so a point listed twice fails just like a missing one.
bool Listed(const std::vector<engine::Ref<RewardPoint>>& list, const RewardPoint* point) {
    return std::count_if(list.begin(), list.end(), [point](const auto& p) { return p.Get() == point; }) == 1;
}

// Stands in for a producer that takes creative data and keeps only the button text, enough to show
// that the manager reached it.
class CreativeProducer : public engine::Behaviour, public ICreativeOffer {
public:
    std::string text;
    void GetCreativeData(bool, RewardClaimType, float, const std::string& t) override { text = t; }
};

}  // namespace

TEST_F(RewardTest, ThePointBoundIsExclusive) {
    Frame();
    player->transform()->SetPosition(engine::Vector3::zero);
    RewardPoint* far = MakePoint("Far", {2047.0f, 0, 0}, RoomType::Factory);
    RewardPoint* near = MakePoint("Near", {2046.9f, 0, 0}, RoomType::Factory);
    EXPECT_EQ(manager->GetClosestPoint({engine::Ref<RewardPoint>(far)}), nullptr);
    EXPECT_EQ(manager->GetClosestPoint({engine::Ref<RewardPoint>(near)}), near);
    EXPECT_EQ(manager->GetClosestPoint({}), nullptr);
    EXPECT_EQ(manager->GetRelatedPoint({}), nullptr);
}

// All three points lie 4 units from the origin, so distance cannot decide. The request names the
// café first, yet the factory points win, because the manager's own group order counts. Each call
// lends a point, so the next call moves on to the one after it until the factory has none left.
TEST_F(RewardTest, TiesGoToTheEarlierGroupThenTheEarlierPoint) {
    Frame();
    RewardPoint* cafeA = MakePoint("CafeA", {0, 0, 4}, RoomType::Cafe);
    RewardPointGroup cafe;
    cafe.roomType = RoomType::Cafe;
    cafe.availablePoints = {cafeA};
    // A factory point as near as the café's, listed after a nearer-looking but equal one.
    RewardPoint* factoryA = MakePoint("FactoryA", {4, 0, 0}, RoomType::Factory);
    RewardPoint* factoryB = MakePoint("FactoryB", {-4, 0, 0}, RoomType::Factory);
    manager->rewardPointGroups[0].availablePoints = {factoryA, factoryB};
    manager->rewardPointGroups.push_back(cafe);
    manager->Start();  // rebuilds the rooms
    EXPECT_EQ(manager->GetRelatedPoint({RoomType::Cafe, RoomType::Factory}), factoryA);
    EXPECT_EQ(manager->GetRelatedPoint({RoomType::Cafe, RoomType::Factory}), factoryB);
    EXPECT_EQ(manager->GetRelatedPoint({RoomType::Cafe, RoomType::Factory}), cafeA);
    EXPECT_EQ(manager->GetRelatedPoint({RoomType::Factory}), nullptr) << "all lent";
}

// Being inactive hides a point from lending without removing it from the free list. Switched on
// again, it can be lent with no further registration.
TEST_F(RewardTest, AnInactivePointIsSkippedButStaysListed) {
    Frame();
    points[0]->gameObject()->SetActive(false);
    EXPECT_EQ(manager->GetRelatedPoint({RoomType::Factory}), points[1]);
    EXPECT_TRUE(Listed(*manager->FreePoints(RoomType::Factory), points[0]));
    points[0]->gameObject()->SetActive(true);
    EXPECT_EQ(manager->GetRelatedPoint({RoomType::Factory}), points[0]);
}

TEST_F(RewardTest, TwoOffersOfTheSameRoomsGetTwoPointsAndAClosedOnesPointIsLentAgain) {
    ProbeOffer* first = OpenProbe("first");
    ProbeOffer* second = OpenProbe("second");
    EXPECT_EQ(first->rewardPoint.Get(), points[0]);
    EXPECT_EQ(second->rewardPoint.Get(), points[1]);
    // Closing hands points[0] and then points[1] back. Only the second offer is made to show
    // again, so it can take points[0], the first choice, although it stood at points[1] before.
    first->SetActivity(false, true, false);
    second->SetActivity(false, true, false);
    second->IncreaseShowTimer();
    Frame(7);
    EXPECT_EQ(second->rewardPoint.Get(), points[0]) << "the first's point is free again";

    // At this moment points[0] is lent to the second offer, so the room's list holds points[1]
    // alone. Returning that point twice more must not add entries.
    manager->AddPointToList(points[1]);
    manager->AddPointToList(points[1]);
    EXPECT_EQ(manager->FreePoints(RoomType::Factory)->size(), 1u);
}

TEST_F(RewardTest, CustomerPointsStayListedAmongTheCustomerPoints) {
    Frame();
    RewardPoint* seat = MakePoint("Seat", {1, 0, 0}, RoomType::Factory);
    manager->AddPointToCustomerList(seat);
    manager->AddPointToCustomerList(seat);
    // Put into the room's list by hand as well. Lending it as a customer point must take it out of
    // there, or an offer could be given the same spot, while the customer list keeps its single
    // entry.
    manager->FreePoints(RoomType::Factory)->emplace_back(seat);
    EXPECT_EQ(manager->GetCustomerPoint({}), nullptr);
    EXPECT_EQ(manager->GetCustomerPoint({RoomType::Factory}), seat);
    EXPECT_TRUE(Listed(manager->customerAvailablePoints, seat));
    EXPECT_FALSE(Listed(*manager->FreePoints(RoomType::Factory), seat)) << "taken from its room";
    EXPECT_EQ(manager->customerAvailablePoints.size(), 1u);
}

TEST_F(RewardTest, ARoomListedTwiceIsLoggedAndTheFirstKept) {
    engine::GameObject* go = engine::GameObject::Create("SecondLevelRewards");
    go->SetActive(false);
    // The fixture's manager is removed before the new one wakes, so the new one can become the
    // registered manager. The fixture's pointer must not be used again in this test.
    engine::Object::DestroyImmediate(manager->gameObject());
    auto* twice = go->AddComponent<RewardManager>();
    RewardPoint* first = MakePoint("First", {1, 0, 0}, RoomType::Factory);
    // The second group's point is nearer to the origin, 0.5 against 1. Getting the first point
    // back therefore shows that the repeated group was dropped, not that its point lost on
    // distance.
    RewardPoint* second = MakePoint("Second", {0.5f, 0, 0}, RoomType::Factory);
    twice->rewardPointGroups = {RewardPointGroup{RoomType::Factory, {first}},
                                RewardPointGroup{RoomType::Factory, {second}}};
    go->SetActive(true);
    Frame();
    int logged = 0;
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error && e.message.find("second point group") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1);
    EXPECT_EQ(twice->GetRelatedPoint({RoomType::Factory}), first) << "the start went on, with the player";
    EXPECT_EQ(Managers::ManagerSeams::RewardManager(), twice);
    EXPECT_FALSE(twice->dontDestroy);
}

// Entering the sub mode passes false to each offer's timers and leaving it passes true, once each.
// The recorded pair therefore checks both the order and that no call is repeated.
TEST_F(RewardTest, TheSubModeGatePausesAndResumesEveryOffer) {
    ProbeOffer* a = Activate(MakeOffer("a"));
    ProbeOffer* b = Activate(MakeOffer("b", {0, 0, 8}));
    EXPECT_EQ(Managers::ManagerSeams::RewardManager(), manager);
    map->OnEnter();
    map->OnExit();
    EXPECT_EQ(a->timerActivity, (std::vector<bool>{false, true}));
    EXPECT_EQ(b->timerActivity, (std::vector<bool>{false, true}));
}

// The steps build on one another: each switch acts on the state left by the one before, so moving
// a step changes what later checks mean. The three offers differ in reward type, which is how the
// manager chooses among them.
TEST_F(RewardTest, ThePromotionalSwitchesReachEveryOffer) {
    ProbeOffer* money = MakeOffer("money");
    engine::GameObject* banner = engine::GameObject::Create("Banner", money->transform());
    money->nonFreeObjects = {banner};
    ProbeOffer* pizza = MakeOffer("pizza", {0, 0, 8});
    pizza->rewardType = RewardType::GoldPizza;
    ProbeOffer* vehicle = MakeOffer("vehicle", {0, 0, 9});
    vehicle->rewardType = RewardType::Vehicle;
    for (ProbeOffer* o : {money, pizza, vehicle}) o->gameObject()->SetActive(true);
    engine::GameObject* related = engine::GameObject::Create("AdIcon", Parts(money).popup->transform());
    Parts(money).popup->relatedObjects = {related};
    auto* producer = engine::GameObject::Create("MotorPizzaProducer")->AddComponent<CreativeProducer>();
    manager->motorPizzaProducer = producer;
    manager->FindRewardItems();
    EXPECT_EQ(manager->rewardItems.size(), 3u);
    Frame();

    // Two entries name the same type with 7 and 9; the first one wins. From then on that offer
    // ignores remote delays, while the pizza offer, which has no entry, still takes 40.
    manager->SetCustomShowDuration(
        {CreativeRewardGroup{RewardType::Money, 7}, CreativeRewardGroup{RewardType::Money, 9}});
    EXPECT_EQ(money->showDelay, 7);
    money->TrySetShowDelay(50);
    EXPECT_EQ(money->showDelay, 7) << "remote values no longer replace it";
    pizza->TrySetShowDelay(40);
    EXPECT_EQ(pizza->showDelay, 40);

    manager->SetRewardsByCreativeData(true, RewardClaimType::OnZoneComplete, 1.5f, "FREE");
    EXPECT_TRUE(money->getRewardForFree);
    EXPECT_EQ(money->rewardClaimType, RewardClaimType::OnZoneComplete);
    EXPECT_EQ(money->noPopupZoneStartDuration, 1.5f);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(related->activeInHierarchy());
    // Showing the popup again must not bring the related object back, so hiding it has to outlast
    // the call that applied the creative data.
    Parts(money).popup->Show(false);
    EXPECT_FALSE(related->activeInHierarchy()) << "never shown again";
    EXPECT_EQ(Parts(money).rewardButton->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>()->text(),
              "FREE");
    EXPECT_EQ(producer->text, "FREE");

    manager->DisableVehicleItem();
    EXPECT_FALSE(vehicle->gameObject()->activeSelf());
    EXPECT_TRUE(pizza->gameObject()->activeSelf());
    // Keeps offers of the listed types and switches the others off, so the money offer goes and
    // the pizza offer stays.
    manager->ShowRewardsWithCustomDuration({RewardType::GoldPizza});
    EXPECT_FALSE(money->gameObject()->activeSelf());
    EXPECT_TRUE(pizza->gameObject()->activeSelf());

    // The vehicle and money offers are inactive by now, yet the search still has to find all
    // three, or later switches would miss them.
    manager->FindRewardItems();
    EXPECT_EQ(manager->rewardItems.size(), 3u) << "inactive offers are loaded offers too";
    manager->DisableCameras();
    EXPECT_TRUE(pizza->disableCamera);
    // Switches off the creative producer along with the offers, although it is not one of the
    // reward items.
    manager->DisableRewards();
    EXPECT_FALSE(pizza->gameObject()->activeSelf());
    EXPECT_FALSE(producer->gameObject()->activeSelf());
}

}  // namespace reward_testing
