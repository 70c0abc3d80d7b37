// Three minutes of café on a real mesh and real paths: customers arrive along the main path, wait
// on three branches, fetch drinks, eat at four seats of two tables, pay and walk out, while every
// frame the branches, seats and queue stay consistent.
#include <map>
#include <set>

#include "game/characters/IChairGroup.h"
#include "tests/game/characters/CafeTestSupport.h"

namespace character_testing {
namespace {

using engine::Vector3;

TEST_F(CafeTest, PlayableThreeMinutesOfCustomers) {
    engine::Prefab pizzaPrefab{"Pizza",
                               [](engine::Transform* parent) { return engine::GameObject::Create("Pizza", parent); }};
    auto* pizzas = engine::GameObject::Create("ZObjectPool")
                       ->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{pizzaPrefab, 4}});
    mainPath->SetPoints({{-12, 0, 0}, {-8, 0, 0}, {-4, 0, 0}, {0, 0, 0}, {4, 0, 0}});
    engine::GameObject* go = engine::GameObject::Create("Branch2");
    go->SetActive(false);
    auto* third = go->AddComponent<BranchSpline>();
    third->segment = 3;
    third->pathSpline = go->AddComponent<engine::Spline>();
    third->pathSpline->SetType(engine::SplineType::Linear);
    third->pathSpline->SetPoints({{0, 0, 0}, {0, 0, -4}});
    third->look = Point("Seat2", {0, 0, -4});
    branches.push_back(third);
    OpenStartingBranches();

    // Four seats in two tables of two.
    auto* extra = Point("Sit3", {-9, 0, 4})->gameObject()->AddComponent<FakePlate>();
    extra->sit = extra->transform();
    extra->drink = Point("DrinkSpot3", {-8, 1, 4});
    seats.push_back(extra);
    FakeChairGroup* tables[] = {group, fakes->AddComponent<FakeChairGroup>()};
    tables[0]->seats = {seats[0], seats[1]};
    tables[1]->seats = {seats[2], seats[3]};
    // The integer division puts seats 0 and 1 at the first table and seats 2 and 3 at the second,
    // which matches the seat lists just above. Seat and table refer to each other, so a fifth seat
    // would need both sides changed.
    for (int i = 0; i < 4; ++i) {
        seats[i]->group.Set(tables[i / 2]);
        seats[i]->serveValue = 2;
        seats[i]->pizzaPool = pizzas;
        seats[i]->pizzaPrefab = &pizzaPrefab;
    }
    for (FakeChairGroup* t : tables) t->endMeal = true;
    manager->MakeDrinkAvailable();
    manager->isReceptionReady = true;
    manager->Init();
    OfferSeats();

    struct Watch {
        Vector3 anchor;
        float since = 0.0f;
    };
    // By id: a customer made after another was freed may take its address.
    std::map<uint32_t, Watch> watches;
    // Held as Refs rather than raw pointers, because a Ref to a destroyed customer reads as null.
    // The count of destroyed customers at the end relies on that.
    std::vector<engine::Ref<RoomCustomerBrain>> everyone;
    std::set<uint32_t> known;
    int stuck = 0, branchClashes = 0, seatClashes = 0, queueMismatches = 0;
    for (int frame = 0; frame < static_cast<int>(180.0f / kFixed); ++frame) {
        Step();
        const float now = engine::Time::time();
        std::vector<RoomCustomerBrain*> live = Customers();
        // The insert succeeds only the first time an id is seen, so a customer alive for many
        // frames is still listed once.
        for (RoomCustomerBrain* c : live)
            if (known.insert(c->GetInstanceID()).second) everyone.emplace_back(c);

        // A branch may be in the free list or held by one queued customer, so the sum is at most
        // 1. Two customers on one branch, or a branch both free and held, gives 2 and counts as a
        // clash.
        for (BranchSpline* b : branches) {
            int lent = 0;
            for (auto& a : manager->availableBranchSplines) lent += a.Get() == b;
            for (auto& q : manager->customerBrains) lent += q.Get() && q->branchSpline.Get() == b;
            if (lent > 1) ++branchClashes;
        }
        // A finished customer who is walking out may still point at its plate, so it is not a
        // holder; the plate can already be free or given to the next customer.
        for (FakePlate* p : seats) {
            int holders = 0;
            for (RoomCustomerBrain* c : live)
                holders += c->plate() == p &&
                           !(c->isFinished() && c->customerBehaviour == RoomCustomerBrain::CustomerBehaviour::Walking);
            for (auto& free : manager->plates) holders += free.Get() == p;
            if (holders > 1) ++seatClashes;
        }
        // Multisets ignore order but keep duplicates: a customer queued twice gives {A, A} against
        // {A} and counts as a mismatch, as does a null entry left in the queue.
        std::multiset<RoomCustomerBrain*> queued, waiting;
        for (auto& q : manager->customerBrains) queued.insert(q.Get());
        for (RoomCustomerBrain* c : live)
            if (!c->plate()) waiting.insert(c);
        if (queued != waiting) ++queueMismatches;

        for (RoomCustomerBrain* c : live) {
            CustomerMovement* m = c->customerMovement.Get();
            engine::Transform* goal = m->destination();
            const bool walking = m->enabled() && goal && m->customerTask != CustomerTask::None;
            Watch& w = watches[c->GetInstanceID()];
            const Vector3 here = c->transform()->position();
            // The anchor stays put until the customer is over 0.05 from it, so slow progress adds
            // up: at 0.02 a frame it resets on the third frame. Standing idle or being within 1
            // unit of the goal also resets it.
            if (!walking || Flat(here, goal->position()) <= 1.0f || Flat(here, w.anchor) > 0.05f) {
                w.anchor = here;
                w.since = now;
            } else if (now - w.since > 5.0f) {
                // Restarting the clock counts a customer frozen for 12 seconds about twice, not
                // once for every frame past the limit.
                ++stuck;
                w.since = now;
            }
        }
    }

    // Sittings still unpaid when time runs out count as seated only, since their meals may be half
    // eaten.
    int seated = 0, complete = 0;
    for (FakePlate* p : seats)
        for (const FakePlate::Sitting& s : p->sittings) {
            ++seated;
            if (s.paid == 0) continue;
            ++complete;
            EXPECT_GE(s.amount, 5);
            EXPECT_LE(s.amount, 7);
            EXPECT_EQ(s.eaten, s.amount);
            EXPECT_EQ(s.paid, 1);
        }
    int destroyed = 0;
    for (auto& c : everyone) destroyed += c.Get() == nullptr;
    // Twenty sittings over four seats is five per seat, or one every 36 seconds. These floors keep
    // the zero checks below from passing on an empty café.
    EXPECT_GE(seated, 20);
    EXPECT_GE(complete, 20);
    EXPECT_GE(destroyed, 20);
    EXPECT_EQ(branchClashes, 0);
    EXPECT_EQ(seatClashes, 0);
    EXPECT_EQ(queueMismatches, 0);
    EXPECT_EQ(stuck, 0);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace character_testing
