// The party: its buildings open it, the birthday person's appearance and its events, the one-time
// hint, the claim that calls a guest per chair and sends the birthday person to the cake, the
// first pizza that starts it, and the countdown after the meal that brings the birthday person back.
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/cafe/ChairGroup.h"
#include "game/buildings/cafe/CustomerDesk.h"
#include "game/buildings/cafe/Plate.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/CustomerMovement.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/rewards/offers/PartyController.h"
#include "game/rewards/offers/PartyCustomerController.h"
#include "game/rewards/offers/PartyItem.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/IdleFiles.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

using Record = ZorvStudio::ArcadeIdleSystem::Data::BuildingPersistData;
using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;

// Builds a customer by hand, wiring each component to the others as a prefab would. It serves both
// the party guests, through the prefab below, and the birthday person, who is made with no parent.
// Agent and spline follower are switched off as soon as they are added.
engine::GameObject* MakeCustomer(engine::Transform* parent, Characters::CustomerType type, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* agent = go->AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);
    agent->SetRadius(0.08f);
    agent->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    auto* follower = go->AddComponent<engine::SplineFollower>();
    follower->SetEnabled(false);
    auto* anim = go->AddComponent<CustomerAnimator>();
    anim->animator = go->AddComponent<engine::Animator>();
    anim->myHand = engine::GameObject::Create("Hand", go->transform())->transform();
    auto* movement = go->AddComponent<CustomerMovement>();
    movement->agent = agent;
    movement->customerType = type;
    auto* brain = go->AddComponent<RoomCustomerBrain>();
    brain->customerMovement = movement;
    brain->splineController = follower;
    brain->customerAnimator = anim;
    brain->agent = agent;
    // The type is stored on both the movement and the brain. Guests() counts by the brain's copy,
    // so the two have to be given the same value.
    brain->customerType = type;
    return go;
}

// Fixture for a whole party. SetUp prepares only the shared building item and the floor; the
// pointers below stay null and the lists empty until a test calls Build with one flag per party
// building.
class PartyTest : public RewardTest {
protected:
    // One item shared by every party building and by their saved records, so the records and the
    // scene objects name the same building type.
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::BuildingItem> partyItem =
        std::make_shared<ZorvStudio::ArcadeIdleSystem::BuildingItem>();
    CafeCustomerManager* cafe = nullptr;
    PartyController* party = nullptr;
    PartyCustomerController* offer = nullptr;
    // Build appends to this list and to plates without clearing them. A test that builds twice has
    // to clear both in between, or items.front() would still be a destroyed building of the
    // earlier party.
    std::vector<PartyItem*> items;
    CustomerDesk* desk = nullptr;
    ChairGroup* chairs = nullptr;
    std::vector<Plate*> plates;
    RoomCustomerBrain* birthday = nullptr;
    engine::Transform* cake = nullptr;
    engine::Animator* balloons = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    // Each instantiation runs the lambda and yields a fresh customer of type Party, the type
    // Guests() looks for.
    engine::Prefab guestTemplate{"Guest", [](engine::Transform* parent) {
                                     return MakeCustomer(parent, Characters::CustomerType::Party, "Guest");
                                 }};

    void SetUp() override {
        RewardTest::SetUp();
        partyItem->id = "party";
        partyItem->cost.currency = catalogue.money;
        partyItem->cost.amount = 10;
        // The floor is centred at y -0.1 and is 0.2 thick, so its top lies at y 0, the height of
        // the guest spawn, the cake, the seats and the exit. In z it reaches from -10 to 30, which
        // covers all of them.
        engine::NavMesh::Build({engine::NavMeshBuildSource::Box({0, -0.1f, 10}, {40, 0.2f, 40})});
    }

    // Party buildings saved as given (true: bought), then the whole party built and started.
    void Build(std::vector<bool> bought) {
        // The records are written before any building exists, so each building finds its bought
        // state when it starts. The keys party0, party1 and so on have to match the unique ids
        // given to the buildings further down.
        for (size_t i = 0; i < bought.size(); ++i)
            engine::SaveSystem::Store().Save("party" + std::to_string(i), Record(true, bought[i], partyItem),
                                             ZorvStudio::ArcadeIdleSystem::IdleFiles::Buildings());
        engine::GameObject* cafeObject = engine::GameObject::Create("Cafe");
        // Kept inactive until the end of Build, so that the manager does not start before its
        // template, spawn point and exit are filled in.
        cafeObject->SetActive(false);
        cafe = cafeObject->AddComponent<CafeCustomerManager>();
        cafe->createdPartyCustomerBrain = guestTemplate;
        cafe->partySpawnPoints.emplace_back(engine::GameObject::Create("GuestSpawn")->transform());
        cafe->partySpawnPoints[0]->SetPosition({6, 0, 12});
        cafe->deadPoint = engine::GameObject::Create("Exit")->transform();
        cafe->deadPoint->SetPosition({10, 0, 12});

        engine::GameObject* root = engine::GameObject::Create("Party");
        // The cake, the table, the plates and the buildings are all created under this inactive
        // root, so one activation at the end starts them together with complete references.
        root->SetActive(false);
        party = root->AddComponent<PartyController>();
        cake = engine::GameObject::Create("Cake", root->transform())->transform();
        cake->SetPosition({0, 0, 14});
        party->cakePosition = cake;
        party->showTarget = cake;

        engine::GameObject* table = engine::GameObject::Create("PartyTable", root->transform());
        desk = table->AddComponent<CustomerDesk>();
        chairs = table->AddComponent<ChairGroup>();
        auto* input = engine::GameObject::Create("PartyTableInput", table->transform())->AddComponent<InputStorage>();
        input->slots.emplace_back(input->transform());
        // A starting value only: InitDesks replaces it with the configured eat amount times the
        // number of plates.
        input->capacity = 1;
        desk->inputStorage = input;
        // Three seats in a row at z 16. The index gives x as -2 + 2i, so they stand at -2, 0 and
        // 2.
        for (int i = 0; i < 3; ++i) {
            auto* plate =
                engine::GameObject::Create("Seat" + std::to_string(i), table->transform())->AddComponent<Plate>();
            plate->sitTransform = engine::GameObject::Create("Sit", plate->transform())->transform();
            plate->sitTransform->SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0, 16});
            plate->chairGroup = chairs;
            plate->customerDesk = desk;
            plates.push_back(plate);
            // Each plate is listed by both the desk and the chair group and points back at both.
            // The desk's capacity, the number of guests and the full check are all expected to
            // agree with these three plates.
            desk->plates.emplace_back(plate);
            chairs->plates.emplace_back(plate);
        }
        party->customerDesks = {desk};
        party->chairGroupRef = chairs;

        // The loop repeats the order of the saved records, so items[i] is the building whose
        // bought flag was bought[i]. The code after it takes the front and the back of the list,
        // so Build needs at least one flag.
        for (size_t i = 0; i < bought.size(); ++i) {
            engine::GameObject* go = engine::GameObject::Create("PartyItem" + std::to_string(i), root->transform());
            go->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = "party" + std::to_string(i);
            auto* item = go->AddComponent<PartyItem>();
            item->buildingItem = partyItem;
            item->partyController = party;
            // Two looks of one building: this object is on from the claim until the reset, while
            // availableItem is on when the offer is open.
            item->items = {engine::GameObject::Create("InUse" + std::to_string(i), go->transform())};
            item->availableItem = engine::GameObject::Create("Available" + std::to_string(i), go->transform());
            item->availableItem->SetActive(false);
            items.push_back(item);
            party->partyItems.emplace_back(item);
        }
        // The table is the last party building: its pizzas start the party.
        items.back()->inputStorages = {input};
        // Balloons and confetti hang on the first building, while the pizzas arrive at the last
        // one. With two buildings, a start seen here has therefore travelled through the party
        // controller and not stayed within the table.
        balloons = items.front()->gameObject()->AddComponent<engine::Animator>();
        items.front()->animators = {balloons};
        confetti =
            engine::GameObject::Create("Confetti", items.front()->transform())->AddComponent<engine::ParticleSystem>();
        // Without this the confetti would already play once the root is activated, and the check
        // that the first pizza starts it would prove nothing.
        confetti->main.playOnAwake = false;
        items.front()->particleSystems = {confetti};

        offer = MakeOffer<PartyCustomerController>("party_customer", {0, 0, 8});
        offer->jumpRoomTypes.clear();
        offer->roomType = RoomType::Cafe;
        offer->rewardType = RewardType::PartyCustomer;
        offer->partyController = party;
        offer->cafeCustomerManager = cafe;
        offer->container = engine::GameObject::Create("Container", offer->transform())->transform();
        offer->lookDirection = engine::GameObject::Create("Look", offer->transform())->transform();
        offer->sphereCollider = offer->gameObject()->AddComponent<engine::SphereCollider>();
        offer->sphereCollider->SetIsTrigger(true);
        engine::GameObject* countdown = engine::GameObject::Create("Countdown", offer->transform());
        offer->timerElement = countdown->AddComponent<ZorvStudio::TimerElement>();
        offer->timerText = engine::GameObject::CreateWith<engine::RectTransform>("CountdownText", offer->transform())
                               ->AddComponent<engine::TextMeshProUGUI>();
        offer->showContainers = {engine::GameObject::Create("Entrance", offer->transform())};
        // The birthday person is of type Normal, so Guests() leaves them out and counts just the
        // called guests.
        engine::GameObject* person = MakeCustomer(nullptr, Characters::CustomerType::Normal, "BirthdayPerson");
        person->GetComponent<CustomerMovement>()->useReset = true;
        // Starts hidden. Opening the offer has to switch this object on and move it under the
        // offer's container, which the first test checks.
        person->SetActive(false);
        birthday = person->GetComponent<RoomCustomerBrain>();
        offer->roomCustomerBrain = birthday;
        party->partyCustomerController = offer;

        // Activation comes last because manager, party and offer refer to one another. The offer
        // follows the other two, so both are already running when it decides whether to open.
        cafeObject->SetActive(true);
        root->SetActive(true);
        Activate(offer);
    }

    // Counts the customers of type Party in the scene. The number is a running total over claims,
    // not the size of the current party.
    int Guests() const {
        int n = 0;
        for (auto* c : engine::FindObjectsOfType<RoomCustomerBrain>())
            n += c->customerType == Characters::CustomerType::Party ? 1 : 0;
        return n;
    }
    // True as soon as the birthday person has been given the cake as destination. Arrival is a
    // separate matter, reported by isBirthdayPersonReached.
    bool WalkingToCake() const { return birthday->customerMovement->destination() == cake; }

    // Earns exactly the one ticket it is about to spend, then fills the offer's zone and presses
    // the ticket button. If the claim is refused the ticket stays in the inventory, which gives a
    // test a second way to notice the refusal.
    void ClaimByTickets() {
        IdleInventory::EarnMoney(1, catalogue.ticket);
        Fill(offer);
        Click(Parts(offer).ticketButton);
    }

    void Pizza() {
        auto* pizza = engine::GameObject::Create("Pizza")->AddComponent<ResourceItem>();
        InputStorage* input = desk->inputStorage.Get();
        // The item travels for 0.05 seconds inside a coroutine, so the helper lets 0.2 seconds
        // pass and the pizza has landed when it returns.
        input->StartCoroutine(input->AddItem(pizza, 0.05f));
        Seconds(0.2f);
    }
};

}  // namespace

// One building bought and one locked. The checks after the unlock follow with no frame in between,
// so the party has to open the offer within the UnlockBuilding call itself.
TEST_F(PartyTest, ALockedPartyBuildingKeepsTheOfferClosedUntilItIsBought) {
    Build({true, false});
    EXPECT_FALSE(party->isAllUnlocked());
    EXPECT_FALSE(offer->isOpen());
    EXPECT_FALSE(birthday->gameObject()->activeSelf());
    EXPECT_EQ(Count(":show"), 0) << "being placed closed is no event";

    items[1]->UnlockBuilding(true);
    EXPECT_TRUE(party->isAllUnlocked());
    EXPECT_TRUE(offer->isOpen());
    EXPECT_TRUE(offer->isActivated());
    EXPECT_TRUE(birthday->gameObject()->activeSelf());
    EXPECT_EQ(birthday->transform()->parent(), offer->container.Get());
    // The trigger has a radius of 1.3 while the offer can be claimed. A claim shrinks it to 0, as
    // the claim test shows.
    EXPECT_EQ(offer->sphereCollider->radius(), 1.3f);
    EXPECT_TRUE(items[0]->availableItem->activeSelf());
    EXPECT_EQ(Count(":show"), 2);
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("is_party_target_shown", false));
}

TEST_F(PartyTest, OpenAtStartItSendsShowTwiceAndOnceMoreOnCloseAndNeverOffersTheFreeButton) {
    // Saved before Build, so the offer starts as one that was already completed. The ticket and
    // reward route has to stay and the free button has to remain hidden even then.
    engine::SaveSystem::Store().Save<bool>("Cafe_party_customer_is_completed_once", true);
    Build({true, true});
    EXPECT_TRUE(offer->isOpen());
    EXPECT_EQ(Count(":show"), 2);
    EXPECT_FALSE(offer->isCameraShowing()) << "opened without a camera show";
    EXPECT_TRUE(Parts(offer).rewardButton->gameObject()->activeSelf());
    EXPECT_FALSE(Parts(offer).freeButton->gameObject()->activeSelf());
    EXPECT_EQ(offer->completedKey(), "Cafe_party_customer_is_completed_once");
    // Closing adds one event to the two sent on opening, which makes three.
    offer->SetActivity(false, false, true);
    EXPECT_EQ(Count(":show"), 3);
}

// Runs the same scene without and with the saved flag. The checks at 9.9 and 10.1 seconds bracket
// the ten seconds of the hint; in the saved pass it must be off from the first check on.
TEST_F(PartyTest, TheHintRunsOnceForTenSecondsAndNeverAgainOnceSaved) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "first time");
        if (saved)
            engine::SaveSystem::Store().Save<bool>("is_party_target_shown", true);
        else
            engine::SaveSystem::Store().DeleteKey("is_party_target_shown", engine::SaveStore::kDefaultFile);
        Build({true, true});
        // True in both passes: either the flag was loaded as saved, or showing the hint has just
        // set it.
        EXPECT_TRUE(party->isTargetShown());
        EXPECT_EQ(offer->isTutorialShowing(), !saved);
        Seconds(9.9f);
        EXPECT_EQ(offer->isTutorialShowing(), !saved);
        Seconds(0.2f);
        EXPECT_FALSE(offer->isTutorialShowing());
        // Takes the scene down for the next pass. The birthday person goes with the offer, having
        // been moved under its container on opening. Destruction takes effect at the end of a
        // frame, hence the Frame call before the next Build.
        engine::Object::Destroy(party->gameObject());
        engine::Object::Destroy(offer->gameObject());
        engine::Object::Destroy(cafe->gameObject());
        items.clear();
        plates.clear();
        Frame();
    }
}

TEST_F(PartyTest, APartyTableHoldsTheEatAmountForEachOfItsPlates) {
    for (int eat : {2, 3}) {
        // Set before Build so that the desk sees the new amount from the start. With three plates,
        // 2 gives a capacity of 6 and 3 gives 9.
        ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount = eat;
        Build({true, true});
        party->InitDesks();
        EXPECT_EQ(desk->inputStorage->capacity, eat * 3);
        engine::Object::Destroy(party->gameObject());
        engine::Object::Destroy(offer->gameObject());
        engine::Object::Destroy(cafe->gameObject());
        items.clear();
        plates.clear();
        Frame();
    }
}

// Separates what a claim does at once (guests called, trigger shrunk, buildings in use) from what
// follows later (the walk to the cake). Checks at 1.9 and 2.1 seconds bracket the two second
// delay.
TEST_F(PartyTest, TheFirstClaimCallsAGuestPerPlateAndSendsTheBirthdayPersonToTheCakeTwoSecondsLater) {
    Build({true, true});
    // Long enough for the ten second hint to be over before the claim.
    Seconds(11.0f);
    ClaimByTickets();
    EXPECT_FALSE(offer->isActivated());
    EXPECT_EQ(offer->sphereCollider->radius(), 0.0f);
    EXPECT_EQ(Guests(), 3);
    EXPECT_TRUE(offer->isOpen()) << "the party offer is not closed by its claim";
    EXPECT_FALSE(WalkingToCake());
    EXPECT_TRUE(items[0]->items[0]->activeSelf());
    Seconds(1.9f);
    EXPECT_FALSE(WalkingToCake());
    Seconds(0.2f);
    EXPECT_TRUE(WalkingToCake());

    // The second claim earns another ticket but must not spend it: the guests stay at three and
    // one ticket is left over.
    ClaimByTickets();
    EXPECT_EQ(Guests(), 3) << "one claim until the birthday person is back";
    EXPECT_EQ(IdleInventory::TotalTicket(), 1);
}

TEST_F(PartyTest, ThePartyIsReadyOnlyWithEveryPlateSeatedAndTheBirthdayPersonAtTheCake) {
    Build({true, true});
    ClaimByTickets();
    Seconds(2.1f);
    EXPECT_FALSE(party->CanStart());
    // Time for the guests to walk from their spawn to the seats and for the birthday person to
    // reach the cake. Just before it, with everyone still on the way, the party could not start.
    Seconds(20.0f);
    EXPECT_TRUE(party->isBirthdayPersonReached);
    EXPECT_TRUE(party->isFull);
    for (Plate* plate : plates) EXPECT_TRUE(plate->hasCustomer);

    // The flag is cleared by hand, so a false result shows that the check looks at the plates
    // again instead of repeating the earlier isFull.
    plates[1]->hasCustomer = false;
    EXPECT_FALSE(party->CheckIsAllFull()) << "an empty plate keeps it waiting";
    plates[1]->hasCustomer = true;
    EXPECT_TRUE(party->CheckIsAllFull());
}

TEST_F(PartyTest, TheFirstPizzaStartsThePartyOnceAndTheMealsEndBringsTheBirthdayPersonBackAfterTheCountdown) {
    Build({true, true});
    ClaimByTickets();
    // Covers the two second delay and the walks. The assertion after it ends the test early if the
    // party already runs, because the pizza would then prove nothing.
    Seconds(22.0f);
    ASSERT_FALSE(party->isStarted());
    Pizza();
    EXPECT_TRUE(party->isStarted());
    EXPECT_TRUE(balloons->GetBool("IsStarted"));
    EXPECT_TRUE(confetti->isPlaying());
    // Reset by hand so that a second start would show up as the flag turning true again.
    balloons->SetBool("IsStarted", false);
    Pizza();
    EXPECT_FALSE(balloons->GetBool("IsStarted")) << "further pizzas restart nothing";

    // The argument is a delay in seconds before the table's input is closed: still open after 0.8,
    // closed after 1.0.
    party->OnPreReset(0.9f);
    Seconds(0.8f);
    EXPECT_FALSE(desk->inputStorage->isDisabled);
    Seconds(0.2f);
    EXPECT_TRUE(desk->inputStorage->isDisabled);

    const int shows = Count(":show");
    // The reset takes effect within the call: the party is no longer started, the building's
    // in-use object is off and the offer's entrance is back, with no frame needed.
    party->OnReset();
    EXPECT_FALSE(party->isStarted());
    EXPECT_FALSE(party->isBirthdayPersonReached);
    EXPECT_FALSE(items[0]->items[0]->activeSelf());
    EXPECT_TRUE(offer->showContainers[0]->activeSelf());
    Seconds(0.5f);
    // The countdown lasts 120 seconds and shows whole seconds rounded down. After 0.5 seconds
    // 119.5 are left, shown as 119; 60 seconds later 59.5 are left, shown as 59; after 120.5 it
    // has ended and the text is empty.
    EXPECT_EQ(offer->timerText->text(), "119");
    Seconds(60.0f);
    EXPECT_EQ(offer->timerText->text(), "59");
    EXPECT_FALSE(offer->isActivated());
    Seconds(60.0f);
    EXPECT_EQ(offer->timerText->text(), "");
    EXPECT_TRUE(offer->isActivated());
    // Coming back sends a single show event, unlike the two sent when the offer first opens.
    EXPECT_EQ(Count(":show"), shows + 1);

    // Back again, it takes the next claim, which goes to the cake at once.
    ClaimByTickets();
    // The three guests of the first party are still counted, so three more make six. The walk to
    // the cake is checked with no wait, since the two second delay belongs to the first claim.
    EXPECT_EQ(Guests(), 6);
    EXPECT_TRUE(WalkingToCake());
}

}  // namespace reward_testing
