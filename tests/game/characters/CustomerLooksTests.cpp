// Customer looks: a "dressed person" with two person models, clothes of ratios 10, 0 and 5, a
// paired accessory group, a drink opener and a seasonal model in the pool.
#include <stdexcept>

#include "engine/core/Random.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/characters/customers/CustomerAnimator.h"
#include "game/characters/customers/CustomerInterfaces.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/characters/customers/RandomCustomer.h"
#include "game/characters/customers/RandomModelOpener.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using engine::Vector3;

// Stands in for a seasonal character. Init hangs it under the customer and keeps its local offset,
// which lets the test find it by its parent.
class FakeSeasonal : public engine::Behaviour, public IHalloweenCharacter {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> attachedTo;
    engine::Animator* animator() const override { return anim.Get(); }
    void Init(engine::Transform& customer) override {
        attachedTo = &customer;
        transform()->SetParent(&customer, false);
    }
};

class CustomerLooksTest : public CharacterTest {
protected:
    // Raw pointers to the parts of one person, where persons[i] matches look->personGroups[i].
    // They do not show when a part has been deleted, so tests of deletion read the references in
    // personGroups, which turn null.
    struct Person {
        engine::Animator* animator;
        // Clothes of ratio 10, 0 and 5. Going by the checks, ratio 0 is worn at every draw just
        // like ratio 10; only the ratio 5 clothes depend on the draw.
        std::vector<engine::Renderer*> always, never0, half;
        std::vector<engine::GameObject*> accessories;
    };
    Managers::GameManager* game = nullptr;
    // Builds the object by code, with its animator already set, because the customer's animator is
    // switched over to the one this character returns.
    engine::Prefab seasonalPrefab{"Seasonal", [](engine::Transform* parent) {
                                      auto* go = engine::GameObject::Create("Seasonal", parent);
                                      auto* s = go->AddComponent<FakeSeasonal>();
                                      s->anim = go->AddComponent<engine::Animator>();
                                      return go;
                                  }};
    ZorvStudio::ZObjectPool* pool = nullptr;
    engine::GameObject* customer = nullptr;
    RandomCustomer* look = nullptr;
    CustomerAnimator* anim = nullptr;
    RandomModelOpener* opener = nullptr;
    std::vector<Person> persons;

    // Everything that dressing can turn on, apart from the hats, starts turned off here, so a
    // renderer found enabled later was chosen by the look.
    CustomerLooksTest() {
        game = MakeGameManager();
        pool = engine::GameObject::Create("ZObjectPool")
                   ->AddComponent<ZorvStudio::ZObjectPool>(std::vector<ZorvStudio::InitObject>{{seasonalPrefab, 0}});
        engine::GameObject::Create("CustomerManager")->AddComponent<CustomerManager>()->halloweenModels = {
            seasonalPrefab};
        customer = engine::GameObject::Create("Customer");
        look = customer->AddComponent<RandomCustomer>();
        for (int p = 0; p < 2; ++p) {
            engine::GameObject* model = engine::GameObject::Create("Person" + std::to_string(p), customer->transform());
            Person person;
            person.animator = model->AddComponent<engine::Animator>();
            person.animator->SetEnabled(false);
            auto renderers = [&](int n) {
                std::vector<engine::Renderer*> out;
                for (int i = 0; i < n; ++i) {
                    auto* r =
                        engine::GameObject::Create("Cloth", model->transform())->AddComponent<engine::MeshRenderer>();
                    r->enabled = false;
                    out.push_back(r);
                }
                return out;
            };
            person.always = renderers(2);
            person.never0 = renderers(1);
            person.half = renderers(1);
            RandomCustomer::PersonGroup group;
            auto refs = [](const std::vector<engine::Renderer*>& rs) {
                std::vector<engine::Ref<engine::Renderer>> out(rs.begin(), rs.end());
                return out;
            };
            // Two renderers at ratio 10 and one each at 0 and 5. When a group is worn, one
            // renderer of it is enabled, so the first group also costs a draw between two.
            group.clothGroup = {{refs(person.always), 10}, {refs(person.never0), 0}, {refs(person.half), 5}};
            RandomCustomer::PairedGroup paired;
            // Three hats form one paired group, of which a single one may show at a time.
            for (int i = 0; i < 3; ++i) {
                person.accessories.push_back(engine::GameObject::Create("Hat", model->transform()));
                paired.items.emplace_back(person.accessories.back());
            }
            group.pairedGroups = {paired};
            group.animator = person.animator;
            group.hand = engine::GameObject::Create("Hand", model->transform())->transform();
            // The look gets its own copy of the group, so changes to the local one after this
            // would not reach it.
            look->personGroups.push_back(group);
            persons.push_back(person);
        }
        anim = customer->AddComponent<CustomerAnimator>();
        anim->randomCustomer = look;
        // A hand of the customer's own, beside the one each person model has. It takes the drink
        // when there is no random customer to supply a hand.
        anim->myHand = engine::GameObject::Create("MyHand", customer->transform())->transform();
        engine::GameObject* drinks = engine::GameObject::Create("Drinks", customer->transform());
        opener = drinks->AddComponent<RandomModelOpener>();
        opener->count = 2;
        for (int i = 0; i < 2; ++i) {
            opener->models.emplace_back(engine::GameObject::Create("Cup", drinks->transform()));
            opener->models.back()->SetActive(false);
        }
        // The opener and its cups start hidden, so a drink that shows has been brought out by the
        // animator.
        drinks->SetActive(false);
        anim->randomModelOpener = opener;
    }
    static int Worn(const std::vector<engine::Renderer*>& rs) {
        int n = 0;
        for (auto* r : rs) n += r->enabled ? 1 : 0;
        return n;
    }
};

TEST_F(CustomerLooksTest, ClothesAreWornByTheirRatioAndOneAccessoryPerGroup) {
    // The same two persons are dressed eleven times. With deletion on, the first round would
    // remove parts that the later ones need.
    look->destroyUnusedObjects = false;
    // Runs the ratio draw from 0 to 10 against ratio 5. A draw of 3 is below 5, so the clothes are
    // worn and one more draw picks their renderer, six in all. A draw of 7 leaves them off and
    // skips that pick, five in all. If the order or number of draws in the code changes, the
    // scripts must follow, or a value meant for one choice feeds the next.
    for (int draw = 0; draw <= 10; ++draw) {
        // Undoes the round before, so the counts below belong to this draw alone.
        look->ResetMeshes();
        // person 1, a renderer of each always-worn group, the ratio draw, its renderer, the accessory
        if (draw < 5)
            engine::Random::ScriptIntDraws({1, 1, 0, draw, 0, 2});
        else
            engine::Random::ScriptIntDraws({1, 1, 0, draw, 2});
        look->SelectRandomModelGroup();
        const Person& p = persons[1];
        EXPECT_EQ(Worn(p.always), 1) << draw;
        EXPECT_EQ(Worn(p.never0), 1) << draw;
        EXPECT_EQ(Worn(p.half), draw < 5 ? 1 : 0) << draw;
        int shown = 0;
        for (auto* a : p.accessories) shown += a->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1) << draw;
        EXPECT_EQ(Worn(persons[0].always), 0);
    }
    // The script is held by Random and not by the fixture, so it is emptied here to leave no
    // values for later tests.
    engine::Random::ScriptIntDraws({});
}

TEST_F(CustomerLooksTest, DressingOnceDeletesTheUnchosenPartsAndKeepsItsAnimator) {
    // The zeros pick person 0 and the first renderer of the two groups that are always worn, and 7
    // is not below 5. No value is given for the hat, and the test does not look at it.
    engine::Random::ScriptIntDraws({0, 0, 0, 7});  // person 0, its ratio-5 clothes not worn
    engine::Animator* first = look->GetRandomModelAnimator();
    EXPECT_EQ(first, persons[0].animator);
    // Gives the deletions a frame to take effect before the references are read.
    Step();
    EXPECT_EQ(look->personGroups[1].animator.Get(), nullptr);                    // the other person model is gone
    EXPECT_EQ(look->personGroups[0].clothGroup[2].renderers[0].Get(), nullptr);  // unworn cloth gone
    // Deleting a renderer does not shorten its list: both entries remain and a deleted one reads
    // as null, so code that walks the list has to expect nulls.
    EXPECT_EQ(look->personGroups[0].clothGroup[0].renderers.size(), 2u);
    // A second call returns the animator already chosen and does not dress the customer again.
    EXPECT_EQ(look->GetRandomModelAnimator(), first);
    EXPECT_EQ(look->hand.Get(), look->personGroups[0].hand.Get());
    // Re-dressing picks among the surviving parts only.
    look->SelectRandomModelGroup();
    EXPECT_EQ(look->GetRandomModelAnimator(), first);
}

TEST_F(CustomerLooksTest, AnimatorParametersAndStates) {
    anim->GetRandomModel();
    engine::Animator* a = anim->animator.Get();
    ASSERT_NE(a, nullptr);
    anim->ForceWalking();
    EXPECT_EQ(anim->state, CustomerAnimationState::Move);
    anim->SetAnimatorSpeed(4.5f);
    // Velocity is not the raw speed: 4.5 is written as 0.7.
    EXPECT_FLOAT_EQ(a->GetFloat("Velocity"), 0.7f);
    anim->GetRandomIdle(true);
    EXPECT_EQ(a->GetInteger("RandomIdle"), 1);
    struct Case {
        std::function<void()> call;
        CustomerAnimationState expected;
    };
    // The rows run in order on one animator, and each may depend on the state left by the one
    // before. SetSitNormal(false) changes nothing, so it still expects the Eat set by EatTrigger.
    // In the sitting calls, true stands for getting up and ends in AnyStop.
    const Case cases[] = {
        {[&] { anim->SetSitting(false); }, CustomerAnimationState::Sit},
        {[&] { anim->SetSitting(true); }, CustomerAnimationState::AnyStop},
        {[&] { anim->SetSitTable(false); }, CustomerAnimationState::SitTable},
        {[&] { anim->SetSitTable(true); }, CustomerAnimationState::AnyStop},
        {[&] { anim->EatTrigger(); }, CustomerAnimationState::Eat},
        {[&] { anim->SetSitNormal(false); }, CustomerAnimationState::Eat},  // unchanged
        {[&] { anim->DanceTrigger(); }, CustomerAnimationState::Dance},
        {[&] { anim->BlowTrigger(); }, CustomerAnimationState::Blow},
        {[&] { anim->FinishEat(); }, CustomerAnimationState::FinishEat},
        {[&] { anim->DrinkRun(); }, CustomerAnimationState::DrinkRun},
        {[&] { anim->SetSitNormal(true); }, CustomerAnimationState::AnyStop},
    };
    // The row number is printed on failure, as the calls themselves have no name to show.
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].call();
        EXPECT_EQ(anim->state, cases[i].expected) << i;
    }
}

TEST_F(CustomerLooksTest, TheDrinkGoesToTheHandOntoTheTableAndAway) {
    // Without a random customer the drink has to fall back to myHand, which the parent check below
    // relies on.
    anim->randomCustomer = nullptr;
    anim->DrinkRun();
    ASSERT_EQ(anim->heldDrink(), opener->transform());
    EXPECT_EQ(opener->transform()->parent(), anim->myHand.Get());
    EXPECT_TRUE(opener->gameObject()->activeSelf());
    engine::GameObject* table = engine::GameObject::Create("Table");
    engine::GameObject* place = engine::GameObject::Create("Place");
    place->transform()->SetPosition({3, 1, 2});
    // The first argument is the spot to reach and the second the new parent. The parent changes at
    // once, while the cup still has to travel to (3, 1, 2).
    anim->DrinkPlace(*place->transform(), *table->transform());
    EXPECT_EQ(opener->transform()->parent(), table->transform());
    Step(18);  // 0.36 s
    EXPECT_LT(Vector3::Distance(opener->transform()->position(), {3, 1, 2}), 1e-3f);
    anim->DrinkRemove();
    // After 16 frames, 0.32 s, the drink is back under the animator, hidden and at full scale,
    // ready to be brought out again by the next DrinkRun.
    Step(16);
    EXPECT_EQ(opener->transform()->parent(), anim->transform());
    EXPECT_FALSE(opener->gameObject()->activeSelf());
    EXPECT_EQ(opener->transform()->localScale(), Vector3::one);
}

TEST_F(CustomerLooksTest, TheSeasonalLookIsPooledOnceAndTheDefaultComesBack) {
    // Dresses the customer first, so there is a normal animator to hide and later to return to.
    anim->GetRandomModel();
    engine::Animator* normal = anim->animator.Get();
    // The environment is set directly on the manager, so the test calls the handler itself after
    // each change.
    game->currentEnvironment = EnvironmentType::Halloween;
    anim->OnEnvironmentChanged();
    engine::Animator* seasonal = anim->animator.Get();
    ASSERT_NE(seasonal, normal);
    EXPECT_FALSE(normal->gameObject()->activeSelf());
    EXPECT_EQ(seasonal->gameObject()->transform()->parent(), customer->transform());
    // A repeat with the environment unchanged must keep the character it has. Taking another would
    // change the animator, and handing the first one back would raise the free count above 0.
    anim->OnEnvironmentChanged();
    EXPECT_EQ(anim->animator.Get(), seasonal);
    EXPECT_EQ(pool->freeCount(seasonalPrefab), 0);
    game->currentEnvironment = EnvironmentType::Default;
    anim->OnEnvironmentChanged();
    EXPECT_EQ(anim->animator.Get(), normal);
    EXPECT_TRUE(normal->gameObject()->activeSelf());
    // 5 is no environment the handler knows, and it answers with an exception instead of keeping
    // the current look in silence.
    game->currentEnvironment = static_cast<EnvironmentType>(5);
    EXPECT_THROW(anim->OnEnvironmentChanged(), std::out_of_range);
}

}  // namespace
}  // namespace character_testing
