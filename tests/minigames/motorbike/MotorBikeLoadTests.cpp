// What the motorbike carries and meets: the rider's ragdoll, the chain, the start load, pickups,
// road customers, a crash's thrown load and the whole ride of level 1.
#include <gtest/gtest.h>

#include <limits>

#include "tests/minigames/motorbike/BikeTestSupport.h"

namespace motor_testing {
namespace {

// ---- ragdoll ----

struct RagdollCase {
    // on is the argument of SetRagdoll; the other two are options on the controller that decide
    // what else the switch touches.
    bool on, setAnimator, setRotation;
};

class RagdollSwitch : public BikeTest, public ::testing::WithParamInterface<RagdollCase> {};

// Bodies, colliders and position follow the switch in all eight cases. The rotation and the
// animator do so only when their option is set, so each start value differs from what a change
// would leave.
TEST_P(RagdollSwitch, BodiesCollidersPoseForceAndAnimatorFollowTheSwitch) {
    const RagdollCase c = GetParam();
    Start();
    RagdollController* rig = riders[ModelType::Woman];
    rig->setAnimator = c.setAnimator;
    rig->setRotation = c.setRotation;
    // A yaw of 90 degrees here against a pitch of 20 on the model: the two cannot be mistaken for
    // each other when the rotation is compared.
    rig->localRt = engine::Quaternion::Euler(0, 90, 0);
    rig->startPosition = {0, 1, 0};
    rig->modelTransform->SetLocalPosition({3, 3, 3});
    const engine::Quaternion turned = engine::Quaternion::Euler(20, 0, 0);
    rig->modelTransform->SetLocalRotation(turned);
    // With {true, true, false} the animator starts enabled and must end disabled; with {true,
    // false, false} it must stay enabled, which shows that the switch left it alone.
    rig->animator->SetEnabled(c.on);  // the opposite of what the switch leaves

    rig->SetRagdoll(c.on, engine::ForceMode::Impulse, {0, 0, 200});
    for (const auto& body : rig->ragdollRigidbodies) EXPECT_EQ(body->isKinematic(), !c.on);
    for (const auto& col : rig->ragdollColliders) EXPECT_EQ(col->enabled(), c.on);
    EXPECT_TRUE(rig->modelTransform->localPosition() == engine::Vector3(0, 1, 0));
    // Only switching off with setRotation brings the stored rotation back. Switching on keeps the
    // pose the model had.
    const bool restored = !c.on && c.setRotation;
    EXPECT_TRUE(rig->modelTransform->localRotation() == (restored ? rig->localRt : turned));
    EXPECT_EQ(rig->animator->enabled(), c.setAnimator ? !c.on : c.on);
    // The impulse shows in the velocity only after physics has stepped.
    Frame(2);
    // An impulse of 200 on a mass of 1 gives a speed near 200, well over 100. A kinematic body
    // ignores it, so the comparison must be false when the switch is off.
    EXPECT_EQ(rig->forceRb->velocity().magnitude() > 100.0f, c.on);
}

// Every combination of the three flags, so no option is tested only together with another.
INSTANTIATE_TEST_SUITE_P(Table, RagdollSwitch,
                         ::testing::Values(RagdollCase{false, false, false}, RagdollCase{false, false, true},
                                           RagdollCase{false, true, false}, RagdollCase{false, true, true},
                                           RagdollCase{true, false, false}, RagdollCase{true, false, true},
                                           RagdollCase{true, true, false}, RagdollCase{true, true, true}));

class BikeLoadTest : public BikeTest {};

// Needs no ride: Rig has already collected the components during SetUp.
TEST_F(BikeLoadTest, MassesScaleOnlyFromATenthAndTheAuthoringAidFindsTheRig) {
    RagdollController* rig = riders[ModelType::Chef];
    ASSERT_EQ(rig->ragdollRigidbodies.size(), 1u);
    ASSERT_EQ(rig->ragdollColliders.size(), 1u);
    EXPECT_EQ(rig->ragdollRigidbodies[0]->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
    // A factor below a tenth is ignored, so the mass stays 1 and does not become 0.05. The next
    // call then doubles 1 to 2.
    rig->MultiplyMass(0.05f);
    EXPECT_FLOAT_EQ(rig->ragdollRigidbodies[0]->mass(), 1.0f);
    rig->MultiplyMass(2.0f);
    EXPECT_FLOAT_EQ(rig->ragdollRigidbodies[0]->mass(), 2.0f);
}

TEST_F(BikeLoadTest, OnlyTheCurrentCostumesRiderShowsAndTheSwitchNeedsARider) {
    // A ragdoll that belongs to no costume. It must switch together with the bike's rider, but
    // only when there is one.
    RagdollController* crate = Rig("Crate", bike->transform());
    bike->otherRagdollControllers = {crate};
    // Makes the crate kinematic first, so that the check after the next bike switch can show that
    // nothing happened.
    crate->SetRagdoll(false);
    Start();
    bike->SetRagdoll(true);  // no ride yet: no rider
    EXPECT_TRUE(crate->ragdollRigidbodies[0]->isKinematic());
    // Set before the entry, because the rider is chosen when the ride starts.
    brain->currentModel = ModelType::Alien;
    FeedAndLand(10);
    EnterRide();
    for (const auto& [costume, rig] : riders)
        EXPECT_EQ(rig->modelTransform->gameObject()->activeSelf(), costume == ModelType::Alien);
    EXPECT_EQ(bike->currentRagdoll(), riders[ModelType::Alien]);
    bike->SetRagdoll(true);
    EXPECT_FALSE(crate->ragdollRigidbodies[0]->isKinematic());
    EXPECT_FALSE(riders[ModelType::Alien]->ragdollRigidbodies[0]->isKinematic());
    // The switch reaches the current rider only; the hidden ones keep their state.
    EXPECT_TRUE(riders[ModelType::Chef]->ragdollRigidbodies[0]->isKinematic());
}

// ---- chain and start load ----

TEST_F(BikeLoadTest, TheChainHas40NodesEachTrailingTheOneBeforeIt) {
    Start();
    ASSERT_EQ(chain->nodeCount(), 40);
    ASSERT_EQ(load->slotsCount(), 40);
    for (int i = 0; i < 40; ++i) {
        StackNode* node = chain->node(i);
        EXPECT_EQ(node->gameObject()->name(), "Node_" + std::to_string(i));
        // The first node has no node before it and follows the connect point instead.
        EXPECT_EQ(node->connectedTransform(), i == 0 ? chain->connectPoint.Get() : chain->node(i - 1)->transform());
        EXPECT_FLOAT_EQ(node->offsetY(), 1.7f);
        EXPECT_FLOAT_EQ(node->followSpeed(), 1.0f);
        // The storage has no slots of its own: slot i is the transform of node i, so an item
        // parented to a slot trails along with the chain.
        EXPECT_EQ(load->slots[static_cast<size_t>(i)].Get(), node->transform());
    }
    // One late frame: a damped step towards the followed point 1.7 up, with its rotation.
    StackNode* first = chain->node(0);
    engine::Transform* connect = chain->connectPoint.Get();
    // Shifted down by 1.7, which the node's offset adds again, so the followed point lies exactly
    // 2 units ahead of the node and at its height.
    connect->SetPosition(first->transform()->position() + engine::Vector3(0, -1.7f, 2.0f));
    connect->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    // Zero, like the velocity of a chain that has been at rest; another start value would give a
    // different damped step.
    engine::Vector3 velocity;
    const engine::Vector3 expected =
        engine::Vector3::SmoothDamp(first->transform()->position(), connect->position() + engine::Vector3(0, 1.7f, 0),
                                    velocity, 1.0f / 60.0f, std::numeric_limits<float>::infinity(), 1.0f / 60.0f);
    Frame();
    EXPECT_NEAR((first->transform()->position() - expected).magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(first->transform()->rotation() == connect->rotation());

    // The argument is the wanted total, not the number to add: from 40 nodes, 42 creates two.
    // Their names count from 0 again, so a name does not identify a node.
    chain->TryAddNewNode(42);
    EXPECT_EQ(chain->nodeCount(), 42);
    EXPECT_EQ(chain->node(40)->gameObject()->name(), "Node_0");
    EXPECT_EQ(chain->node(41)->gameObject()->name(), "Node_1");
    // A total below the present one removes nothing.
    chain->TryAddNewNode(10);
    EXPECT_EQ(chain->nodeCount(), 42);
}

TEST_F(BikeLoadTest, TheRideStartsWithTheLevelsPizzasOnTheFirstSlots) {
    StartAndEnter();
    ASSERT_EQ(load->pizzaCollectables.size(), 7u);
    EXPECT_EQ(load->pizzaCount(), 7);
    // The index names the next free slot: with slots 0 to 6 filled it is 7.
    EXPECT_EQ(load->currentSlotIndex(), 7);
    for (size_t i = 0; i < 7; ++i) {
        MotorCollectable* pizza = load->pizzaCollectables[i].Get();
        EXPECT_TRUE(pizza->isPoolObject());
        // Marked as taken from the start, so a contact with the bike cannot collect a carried
        // pizza a second time.
        EXPECT_TRUE(pizza->isInteracted);
        EXPECT_EQ(pizza->transform()->parent(), load->slots[i].Get());
        EXPECT_TRUE(pizza->transform()->localPosition() == engine::Vector3::zero);
        EXPECT_TRUE(pizza->gameObject()->activeSelf());
        EXPECT_TRUE(pizza->rb->velocity() == engine::Vector3::zero);
    }
}

TEST_F(BikeLoadTest, FortySlotsShowFortyItemsAndLaterOnesSitHiddenOnTheLast) {
    // Three more than there are slots. It has to be set before the entry, which fills the load.
    RemoteConfigData::Configs().motorMiniGameLevels.Find(1)->gamePizzaAmount = 43;
    StartAndEnter();
    ASSERT_EQ(load->pizzaCount(), 43);
    for (size_t i = 0; i < 43; ++i) {
        MotorCollectable* pizza = load->pizzaCollectables[i].Get();
        EXPECT_EQ(pizza->gameObject()->activeSelf(), i < 40) << i;
        // Items 40, 41 and 42 all go to slot 39 and are hidden there, so they count in the load
        // without showing.
        EXPECT_EQ(pizza->transform()->parent(), load->slots[std::min<size_t>(i, 39)].Get()) << i;
    }
    // The index stops at the last slot and does not run on to 43, so it can still be used to pick
    // a slot.
    EXPECT_EQ(load->currentSlotIndex(), 39);
}

TEST_F(BikeLoadTest, TheSwayTargetFlipsBetweenMinusAndPlusOneAndAHalfDegreesEvery31Frames) {
    StartAndEnter();
    tap->onTouched.Raise();
    RideToTutorialPoint();  // moving: the bike itself does not sway the chain
    engine::Transform* c = chain->transform();
    // Euler angles come back between 0 and 360; a small turn to the left such as 358.5 has to read
    // as -1.5 for the signs to be compared.
    const auto yaw = [c] {
        float y = c->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    };
    const float still = yaw();
    // Without shaking the call leaves the yaw as it is.
    load->SetShaking(false);
    EXPECT_FLOAT_EQ(yaw(), still);
    std::vector<int> turns;
    std::vector<float> peaks;
    float last = yaw(), direction = 0.0f;
    // No frame is stepped here. Each direct call counts as one frame of sway, so the loop index
    // measures the period.
    for (int i = 0; i < 140; ++i) {
        load->SetShaking(true);
        const float now = yaw();
        // Ignores steps too small to count as movement, so that rounding near the target is not
        // taken for a reversal.
        if (std::abs(now - last) > 1e-5f) {
            const float d = now > last ? 1.0f : -1.0f;
            if (direction != 0.0f && d != direction) {
                turns.push_back(i);
                // The yaw before the reversing step is the furthest point of that swing.
                peaks.push_back(last);
            }
            direction = d;
        }
        last = now;
    }
    ASSERT_GE(turns.size(), 3u);
    // Starts at the second turn, because a distance needs two and the first swing begins from
    // rest, not from the opposite side. A negative product means that neighbouring peaks lie on
    // different sides.
    for (size_t i = 1; i < turns.size(); ++i) {
        EXPECT_EQ(turns[i] - turns[i - 1], 31);
        EXPECT_NEAR(std::abs(peaks[i]), 1.5f, 1e-2f);
        EXPECT_LT(peaks[i] * peaks[i - 1], 0.0f);
    }
}

// ---- contacts ----

TEST_F(BikeLoadTest, ContactsCountOnlyLevelItemsOnTheItemLayer) {
    // The items lie 30 units and more ahead, far from the standing bike, so the only contacts are
    // those the test makes itself.
    MotorCollectable* pizza = Pickup(MotorCollectableType::Pizza, 30);
    MotorCollectable* money = Pickup(MotorCollectableType::Money, 31);
    MotorCollectable* diamond = Pickup(MotorCollectableType::Diamond, 32, 3);
    MotorCollectable* stray = Pickup(MotorCollectableType::Pizza, 33);
    // The right component on the wrong layer; the plain box below is the reverse, the right layer
    // without an item. Both must be ignored.
    stray->gameObject()->SetLayer(itemLayer + 1);
    engine::GameObject* plain = engine::GameObject::Create("Plain", level1->transform());
    plain->SetLayer(itemLayer);
    plain->transform()->SetPosition({0, 0, 34});
    auto* plainBox = plain->AddComponent<engine::BoxCollider>();
    StartAndEnter();
    const engine::Vector3 pizzaStart = pizza->transform()->position();
    EXPECT_NEAR(pizzaStart.y, 0.08f, 1e-5f);  // raised once by its ground offset

    const int emphases = Emphases(0.25f);
    bike->OnTriggerEnter(*stray->col);
    bike->OnTriggerEnter(*plainBox);
    EXPECT_EQ(load->pizzaCount(), 7);
    EXPECT_FALSE(stray->isInteracted);

    bike->OnTriggerEnter(*pizza->col);
    bike->OnTriggerEnter(*money->col);
    EXPECT_EQ(load->pizzaCount(), 8);
    EXPECT_EQ(load->moneyCount(), 1);
    // Pizzas and notes share one row of slots: 7 at the start, plus one pizza and one note, makes
    // 9.
    EXPECT_EQ(load->currentSlotIndex(), 9);
    EXPECT_EQ(pizza->transform()->parent(), load->slots[7].Get());
    EXPECT_EQ(money->transform()->parent(), load->slots[8].Get());
    EXPECT_TRUE(pizza->isInteracted);
    EXPECT_EQ(Emphases(0.25f), emphases + 2);
    bike->OnTriggerEnter(*pizza->col);  // already carried
    EXPECT_EQ(load->pizzaCount(), 8);

    // Hit twice but counted once: the total is the item's amount of 3, not 6.
    bike->OnTriggerEnter(*diamond->col);
    bike->OnTriggerEnter(*diamond->col);
    EXPECT_EQ(load->diamondCount(), 3);
    // Diamonds fly to the bike's collect point and take no slot, so they do not move the slot
    // index.
    EXPECT_EQ(diamond->transform()->parent(), collectPoint);
    // Pickups count at once, but the item needs a moment to reach its slot: it is still away after
    // 0.2 seconds and has arrived after 0.45. Local positions are compared, so the bike's own
    // movement plays no part.
    Seconds(0.2f);
    EXPECT_GT(pizza->transform()->localPosition().magnitude(), 0.01f);  // in the air
    Seconds(0.25f);
    EXPECT_LT(pizza->transform()->localPosition().magnitude(), 1e-3f);
    EXPECT_TRUE(pizza->gameObject()->activeSelf());
    // A diamond is hidden once it has arrived, while a pizza stays visible on the stack.
    EXPECT_FALSE(diamond->gameObject()->activeSelf());
}

// ---- customers ----

struct ServeCase {
    // taken is the smaller of carried and demand, and left is what remains of carried.
    int carried, demand, taken, left;
    bool happy;
};

class Serving : public BikeTest, public ::testing::WithParamInterface<ServeCase> {};

TEST_P(Serving, ACustomerTakesWhatItAskedAndTheBikeCarriesAndPaysANotePerPizza) {
    const ServeCase c = GetParam();
    RemoteConfigData::Configs().motorMiniGameLevels.Find(1)->gamePizzaAmount = c.carried;
    MotorCustomer* customer = Customer(30, c.demand);
    StartAndEnter();
    // Copied before the contact, since serving removes entries from the storage's list.
    std::vector<MotorCollectable*> before;
    for (const auto& ref : load->pizzaCollectables) before.push_back(ref.Get());

    bike->OnTriggerEnter(*customer->col);
    EXPECT_EQ(load->moneyCount(), c.taken);
    EXPECT_EQ(load->pizzaCount(), c.left);
    EXPECT_EQ(customer->happyImage->enabled(), c.happy);
    EXPECT_EQ(customer->unhappyImage->enabled(), !c.happy);
    EXPECT_FALSE(customer->requestObject->activeSelf());
    EXPECT_TRUE(customer->animator->GetBool("Anim"));
    EXPECT_TRUE(customer->isInteracted);
    // Pizzas leave from the front of the list: with 5 carried and 2 taken, the first one left is
    // the former number 2, counted from 0.
    for (int i = 0; i < c.left; ++i)
        EXPECT_EQ(load->pizzaCollectables[static_cast<size_t>(i)].Get(), before[static_cast<size_t>(c.taken + i)]);
    // The notes take the lowest slots, so two notes lie on slots 0 and 1.
    for (int i = 0; i < c.taken; ++i)
        EXPECT_EQ(load->moneyCollectables[static_cast<size_t>(i)]->transform()->parent(),
                  load->slots[static_cast<size_t>(i)].Get());

    // Served once; a note paid out never counts as a road pickup.
    bike->OnTriggerEnter(*customer->col);
    // Loops over a copy, so the loop stays valid even if a contact changes the storage's own list.
    for (const auto& note : std::vector(load->moneyCollectables)) bike->OnTriggerEnter(*note->col);
    EXPECT_EQ(load->moneyCount(), c.taken);
    EXPECT_EQ(load->pizzaCount(), c.left);
}

// A customer who gets 2 of 3 pizzas is still happy; only one who gets none is not.
INSTANTIATE_TEST_SUITE_P(Table, Serving,
                         ::testing::Values(ServeCase{2, 3, 2, 0, true}, ServeCase{5, 2, 2, 3, true},
                                           ServeCase{0, 2, 0, 0, false}));

TEST_F(BikeLoadTest, ACustomerShowsItsDemandStandsAsideAndPunchesItsFace) {
    MotorCustomer* right = Customer(30, 4);
    right->isRight = true;
    MotorCustomer* left = Customer(32, 1);
    StartAndEnter();
    // The demand and the figure's side are set on entry, so they are checked after StartAndEnter.
    // Without isRight the figure stands on the left.
    EXPECT_EQ(right->requestText->text(), "4");
    EXPECT_TRUE(right->model->transform()->localPosition() == engine::Vector3(2.5f, 0, 0));
    EXPECT_TRUE(left->model->transform()->localPosition() == engine::Vector3(-2.5f, 0, 0));
    EXPECT_TRUE(right->requestObject->activeSelf());
    EXPECT_TRUE(right->animator->enabled());
    EXPECT_FALSE(right->animator->GetBool("Anim"));

    // Stopped by hand, so that particles playing afterwards can only come from SetHappy.
    right->particles[0]->Stop();
    left->particles[0]->Stop();
    right->SetHappy(true);
    left->SetHappy(false);
    EXPECT_TRUE(right->particles[0]->isPlaying());
    EXPECT_FALSE(left->particles[0]->isPlaying());
    // Looks in the middle of the punch, when the shown face is enlarged; by 0.5 seconds it must be
    // back at its normal size. The face that was not chosen never grows.
    Seconds(0.1f);
    EXPECT_GT(right->happyImage->transform()->localScale().x, 1.01f);
    EXPECT_GT(left->unhappyImage->transform()->localScale().x, 1.01f);
    EXPECT_FLOAT_EQ(right->unhappyImage->transform()->localScale().x, 1.0f);
    Seconds(0.4f);
    EXPECT_NEAR(right->happyImage->transform()->localScale().x, 1.0f, 1e-4f);
}

// ---- crash ----

TEST_F(BikeLoadTest, ACrashThrowsEveryNoteAndPizzaKeepsTheDiamondsAndClearsTheThrownLoad) {
    MotorCustomer* customer = Customer(30, 3);
    MotorCollectable* diamond = Pickup(MotorCollectableType::Diamond, 31, 2);
    MotorCollectable* roadPizza = Pickup(MotorCollectableType::Pizza, 32);
    // Entering the ride lifts the pizza by its ground offset, so the expected place includes it
    // already.
    const engine::Vector3 roadPizzaStart = roadPizza->transform()->position() + roadPizza->groundOffset;
    RemoteConfigData::Configs().motorMiniGameLevels.Find(1)->gamePizzaAmount = 6;
    StartAndEnter();
    bike->OnTriggerEnter(*roadPizza->col);
    bike->OnTriggerEnter(*customer->col);
    bike->OnTriggerEnter(*diamond->col);
    // Six at the start plus one from the road makes 7. The customer takes 3, which leaves 4 pizzas
    // and brings 3 notes.
    ASSERT_EQ(load->pizzaCount(), 4);
    ASSERT_EQ(load->moneyCount(), 3);
    ASSERT_EQ(load->diamondCount(), 2);
    // Taken after the three notes were paid out, so their return shows as exactly three more.
    const int freeNotes = pool->freeCount(rideMoney);

    bike->CrashVehicle();
    EXPECT_EQ(load->pizzaCount(), 0);
    EXPECT_EQ(load->moneyCount(), 0);
    EXPECT_EQ(load->diamondCount(), 2);
    EXPECT_EQ(load->currentSlotIndex(), 0);
    // Four pizzas and three notes are thrown. Diamonds are not, as they were never on the stack.
    ASSERT_EQ(load->droppedCollectables.size(), 7u);
    for (const auto& item : load->droppedCollectables) {
        // Without a parent the item no longer follows the chain, and with gravity and a solid
        // collider it falls and lands on its own.
        EXPECT_EQ(item->transform()->parent(), nullptr);
        EXPECT_FALSE(item->rb->isKinematic());
        EXPECT_TRUE(item->rb->useGravity());
        EXPECT_FALSE(item->col->isTrigger());
    }
    EXPECT_EQ(load->droppedCollectables[0]->motorCollectableType, MotorCollectableType::Money);
    // The throw shows in the velocities only after physics has stepped.
    Frame(2);
    for (const auto& item : load->droppedCollectables) {
        const engine::Vector3 v = item->rb->velocity();
        // Each item gets its own forward speed between 30 and 40 and none to the side; the small
        // margins only cover rounding.
        EXPECT_GE(v.z, 30.0f - 1e-3f);
        EXPECT_LE(v.z, 40.0f + 1e-3f);
        EXPECT_NEAR(v.x, 0.0f, 1e-3f);
    }
    Seconds(1.5f);
    EXPECT_TRUE(load->droppedCollectables.empty());
    Frame(2);
    EXPECT_EQ(pool->freeCount(rideMoney), freeNotes + 3);
    // This pizza belongs to the level and did not come from the pool, so it is hidden and waits
    // for the next ride.
    EXPECT_FALSE(roadPizza->gameObject()->activeSelf());

    // The next ride finds the road pizza back at its place, collectable again.
    mode->SetMiniGame(false, false);
    Seconds(0.5f);
    FeedAndLand(10);
    EnterRide();
    EXPECT_TRUE(roadPizza->gameObject()->activeSelf());
    EXPECT_FALSE(roadPizza->isInteracted);
    EXPECT_TRUE(roadPizza->col->isTrigger());
    // The ground offset must not be added again on the second entry, or the pizza would stand
    // higher with every ride.
    EXPECT_NEAR((roadPizza->transform()->position() - roadPizzaStart).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(roadPizza->transform()->parent(), level1->transform());
}

// ---- the ride of level 1 ----

TEST_F(BikeLoadTest, HeldAfterTheTutorialPointLevelOnesRoadEndsWithItsPickupsAndCustomerPaid) {
    // Nothing is handed to the bike directly here: it meets the items by riding through them. They
    // all lie past the tutorial point at 5.
    for (float z : {10.0f, 12.0f, 14.0f}) Pickup(MotorCollectableType::Pizza, z);
    for (float z : {16.0f, 18.0f}) Pickup(MotorCollectableType::Money, z);
    Pickup(MotorCollectableType::Diamond, 20.0f);
    MotorCustomer* customer = Customer(30.0f, 2);
    StartAndEnter();
    RideToTutorialPoint();
    // Not being held, the bike has stopped at the tutorial point and needs this touch to go on.
    tap->onTouched.Raise();
    // The remaining 50 units take about 215 frames at 14 per second, so 600 is only a guard.
    for (int i = 0; i < 600 && !bike->isEndReached(); ++i) Frame();
    ASSERT_TRUE(bike->isEndReached());
    // 7 at the start plus 3 from the road less 2 for the customer leaves 8. The 2 notes found and
    // the 2 paid make 4, so the claim is 80 + 80 = 160.
    EXPECT_EQ(load->pizzaCount(), 8);
    EXPECT_EQ(load->moneyCount(), 4);
    EXPECT_EQ(load->diamondCount(), 1);
    EXPECT_TRUE(customer->happyImage->enabled());
    EXPECT_EQ(claim->moneyAmount(), 8 * 10 + 4 * 20);
    EXPECT_EQ(claim->diamondAmount(), 1);
}

}  // namespace
}  // namespace motor_testing
