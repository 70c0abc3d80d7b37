/*
 * Checks how carried items change their look, value and scale, how pooled pickups are reset, and
 * how two small helpers animate and follow a transform. Items are built by hand with child objects
 * as models, one method is called, and the active flags, transforms and fields are read back.
 * Timed behaviour is stepped with Frame at 60 frames a second, so 30 frames are 0.5 s. Several
 * tests kill a tween halfway, because the end state has to be reached on that path too.
 */
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/MyPooling.h"
#include "game/carrying/items/CustomTweenAnimator.h"
#include "game/carrying/items/PlayerFollower.h"
#include "game/carrying/items/SimpleItem.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

using engine::Ref;

class ItemTest : public CarryingTest {
protected:
    // The child hangs under the item and gets its own active flag, which On later reads.
    GameObject* Child(ResourceItem* item, const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name, item->transform());
        go->SetActive(active);
        return go;
    }
    // A pizza with every model, in a look other than the raw one.
    ResourceItem* MakePizza() {
        ResourceItem* item = MakeItem(pizza, "pizza");
        item->isPizza = true;
        item->defaultCurrency = dough;
        item->bakedCurrency = pizza;
        item->value = 9;
        item->currentY = 0.2f;
        for (int i = 0; i < 3; ++i) {
            item->unbakedModels.push_back(Child(item, "unbaked", true));
            item->bakedModels.push_back(Child(item, "baked", true));
            item->pizzaBoxes.push_back(Child(item, "box", true));
        }
        // These start states, like the ones above, are the reverse of what SetDefaultSettings must
        // leave: the first press model is off and must go on, the VIP model is on and must go off.
        // A switch that was forgotten would therefore fail the test, which it would not do if the
        // models already looked raw.
        item->pressModels = {Child(item, "ball", false), Child(item, "pressed", true)};
        item->modelVip = Child(item, "vip", true);
        item->modelNonVip = Child(item, "normal", false);
        item->unbakedFolder = Child(item, "unbakedFolder", false);
        item->bakedFolder = Child(item, "bakedFolder", true);
        return item;
    }
    // Reads the object's own flag, not whether its parents are active, so a model can be checked
    // apart from the folder it may belong to.
    static bool On(const Ref<GameObject>& obj) { return obj->activeSelf(); }
};

TEST_F(ItemTest, DefaultSettingsMakeAPizzaRawAndLeaveOtherItems) {
    ResourceItem* item = MakePizza();
    item->SetDefaultSettings();
    EXPECT_EQ(item->currency, dough);
    EXPECT_EQ(item->value, 0);
    EXPECT_TRUE(On(item->pressModels[0]));
    EXPECT_FALSE(On(item->pressModels[1]));
    EXPECT_TRUE(On(item->unbakedFolder));
    EXPECT_FALSE(On(item->bakedFolder));
    for (auto* list : {&item->unbakedModels, &item->bakedModels, &item->pizzaBoxes})
        for (const auto& model : *list) EXPECT_FALSE(On(model));
    EXPECT_FALSE(On(item->modelVip));
    EXPECT_TRUE(On(item->modelNonVip));
    EXPECT_FLOAT_EQ(item->currentY, 0.3f);

    // The cup never gets isPizza set, so its value of 4 and height of 0.5 must survive the same
    // call that resets a pizza to 0 and 0.3.
    ResourceItem* cup = MakeItem(drink);
    cup->value = 4;
    cup->currentY = 0.5f;
    cup->SetDefaultSettings();
    EXPECT_EQ(cup->currency, drink);
    EXPECT_EQ(cup->value, 4);
    EXPECT_FLOAT_EQ(cup->currentY, 0.5f);
}

TEST_F(ItemTest, FullBakeAndRewardLooks) {
    ResourceItem* item = MakePizza();
    item->SetDefaultSettings();
    item->currency = dough;
    item->SetFullBaked(7);
    EXPECT_EQ(item->currency, pizza);
    EXPECT_EQ(item->value, 7);
    EXPECT_FALSE(On(item->unbakedFolder));
    EXPECT_TRUE(On(item->bakedFolder));
    // Checking the three entries one by one pins the pattern on, off, on; a test for some active
    // model would also pass with the middle one showing.
    EXPECT_TRUE(On(item->bakedModels[0]));
    EXPECT_FALSE(On(item->bakedModels[1]));
    EXPECT_TRUE(On(item->bakedModels[2]));

    GameObject* slot = GameObject::Create("slot");
    // The slot is away from the origin and the item is scaled to 3, so a parent change that kept
    // the old world position or scale would not give the local zero and one expected below.
    slot->transform()->SetPosition(Vector3(4, 5, 6));
    item->transform()->SetLocalScale(Vector3(3, 3, 3));
    auto gold = MakeCurrency("gold pizza");
    item->RewardedStuffs(gold, *slot->transform(), 12);
    EXPECT_EQ(item->transform()->parent(), slot->transform());
    EXPECT_EQ(item->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(item->transform()->localScale(), Vector3::one);
    EXPECT_EQ(item->currency, gold);
    EXPECT_EQ(item->value, 12);
    // The raw pizza stood at 0.3 after SetDefaultSettings; by the end of the bake and the reward
    // it must be back at 0.2.
    EXPECT_FLOAT_EQ(item->currentY, 0.2f);
    EXPECT_TRUE(On(item->modelVip));
    EXPECT_FALSE(On(item->modelNonVip));
}

TEST_F(ItemTest, MaterialKindsPickTheirEntryOrThrow) {
    ResourceItem* item = MakeItem(pizza);
    auto* a = Child(item, "a", true)->AddComponent<engine::MeshRenderer>();
    auto* b = Child(item, "b", true)->AddComponent<engine::MeshRenderer>();
    // Two renderers are used so that a change reaching just the first one is noticed.
    item->renderers = {a, b};
    for (int i = 0; i < 3; ++i) item->materials.push_back(std::make_shared<engine::Material>(engine::StrCat("m", i)));
    // The kinds pick by position in the materials list: Transparent entry 0, Passive entry 1,
    // Active entry 2. None clears the material and does not keep the last one, which is why it
    // comes after the others here.
    const std::vector<std::pair<MaterialType, std::shared_ptr<engine::Material>>> cases = {
        {MaterialType::Transparent, item->materials[0]},
        {MaterialType::Passive, item->materials[1]},
        {MaterialType::Active, item->materials[2]},
        {MaterialType::None, nullptr}};
    for (const auto& [kind, expected] : cases) {
        item->SetMaterial(kind);
        EXPECT_EQ(a->sharedMaterial, expected) << static_cast<int>(kind);
        EXPECT_EQ(b->sharedMaterial, expected) << static_cast<int>(kind);
    }
    try {
        // The cast makes a kind that is none of the four in the table. The exception is caught by
        // hand because its text is checked as well, and ADD_FAILURE covers the case where nothing
        // is thrown.
        item->SetMaterial(static_cast<MaterialType>(4));
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("mt"), std::string::npos);
    }
}

TEST_F(ItemTest, PulseIgnoresASecondCallAndEndsAtTheStartScaleEvenWhenKilled) {
    ResourceItem* item = MakePizza();
    // For a pizza the pulse works on the normal model's transform and not on the item's own, so
    // the start scale of 2 is set there.
    engine::Transform* model = item->modelNonVip->transform();
    model->SetLocalScale(Vector3(2, 2, 2));
    item->PlayScaleUp(3.0f, 0.25f);
    Frame(10);
    // Had this call been accepted, the model would head for 10 and break the limit of 3 checked
    // ten frames later.
    item->PlayScaleUp(10.0f, 0.25f);  // ignored
    Frame(10);
    EXPECT_LE(model->localScale().x, 3.0f + 1e-4f);
    Frame(20);
    EXPECT_EQ(model->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(item->isPulsing());

    item->PlayScaleUp(3.0f, 0.25f);
    Frame(5);
    // The kill comes 5 frames in, while the pulse is running. The start scale and the cleared flag
    // are expected at once, without another frame, and the next call must then start a new pulse.
    engine::Tweens::KillByTarget(model);
    EXPECT_FALSE(item->isPulsing());
    EXPECT_EQ(model->localScale(), Vector3(2, 2, 2));
    item->PlayScaleUp(3.0f, 0.25f);
    EXPECT_TRUE(item->isPulsing());
}

// Counts completion reports; the other interface methods are inert answers, so the item can be
// given a mini game without a real one.
class RecordingMiniGame : public engine::Behaviour, public IMotorMiniGame {
public:
    int completed = 0;
    void OnPizzaScaleTweenCompleted() override { ++completed; }
    int GetTotalPoint() const override { return 0; }
    engine::Event<>* onClaimHidedWithDelay() override { return nullptr; }
    void SetMiniGame(bool, bool) override {}
    void GetNextLevel() override {}
};

TEST_F(ItemTest, MiniGamePulseDeactivatesAndReportsOnceHoweverItEnds) {
    auto* game = GameObject::Create("mini game")->AddComponent<RecordingMiniGame>();
    // The first pass lets the pulse run out, the second kills it after 3 frames. One report from
    // each gives 2; reporting on both the completion and the kill of a tween would give more.
    for (bool kill : {false, true}) {
        ResourceItem* item = MakeItem(pizza);
        // A start scale of 5 makes it visible that this form sets the item to scale one as soon as
        // it is called.
        item->transform()->SetLocalScale(Vector3(5, 5, 5));
        item->PlayScaleUp(*game, 1.5f, 0.2f);
        EXPECT_EQ(item->transform()->localScale(), Vector3::one);
        Frame(3);
        if (kill) engine::Tweens::KillByTarget(item->transform());
        Frame(40);
        EXPECT_FALSE(item->gameObject()->activeSelf()) << kill;
    }
    EXPECT_EQ(game->completed, 2);
}

TEST_F(ItemTest, DestroyShrinksThenRemovesTheObjectEvenWhenTheShrinkIsKilled) {
    ResourceItem* item = MakeItem(pizza);
    // The Ref turns false once the object is destroyed, so it can be tested afterwards, when the
    // raw item pointer must no longer be used.
    Ref<GameObject> obj(item->gameObject());
    item->Destroy(0.5f);
    Frame(30);  // 0.5 s
    EXPECT_NEAR(obj->transform()->localScale().x, 0.0f, 1e-4f);
    // Shrinking takes the first 0.5 s and the object stays for another 0.5 s. After 59 frames
    // (0.98 s) it must still exist, and after 61 (1.02 s) it must be gone.
    Frame(29);
    EXPECT_TRUE(obj);
    Frame(2);  // 1.0 s
    EXPECT_FALSE(obj);

    ResourceItem* other = MakeItem(pizza);
    Ref<GameObject> second(other->gameObject());
    other->Destroy(0.5f);
    Frame(6);
    engine::Tweens::KillByTarget(other->transform());
    // The kill comes at 0.1 s, and 32 more frames are 0.53 s. The object is gone by about 0.63 s,
    // well before the normal 1.0 s, so the remaining wait starts at the kill.
    Frame(32);
    EXPECT_FALSE(second);
}

// Adds a pool of money pickups to the item fixture. The template builds every copy from code, with
// a folder child for the tilt and a collider and trail for the reset.
class PickupTest : public ItemTest {
protected:
    ZorvStudio::MyPooling* pool = nullptr;
    engine::Prefab pickupTemplate{"money pickup", [this](engine::Transform* parent) {
                                      GameObject* go = GameObject::Create("money pickup", parent);
                                      auto* item = go->AddComponent<SimpleItem>();
                                      item->currency = money;
                                      GameObject* folder = GameObject::Create("folder", go->transform());
                                      item->folder = folder->transform();
                                      item->collider = go->AddComponent<engine::BoxCollider>();
                                      item->trailRenderer = go->AddComponent<engine::TrailRenderer>();
                                      return go;
                                  }};
    void SetUp() override {
        GameObject* go = GameObject::Create("MyPooling");
        // The pool entry is added while the object is inactive, so it is known before the pool is
        // activated.
        go->SetActive(false);
        pool = go->AddComponent<ZorvStudio::MyPooling>();
        pool->poolItems.push_back({"money", pickupTemplate, 2, 0, {}});
        go->SetActive(true);
    }
    // The pool returns a more general type, hence the cast; a copy without a SimpleItem would come
    // out as null.
    SimpleItem* Take() { return dynamic_cast<SimpleItem*>(pool->GetSimpleItem("money")); }
};

TEST_F(PickupTest, EnablingTiltsTheModelWithinItsLimits) {
    // The fixed seed makes the tilts repeatable. None of the 20 pickups is given back, so the pool
    // also has to make copies beyond those it prepared.
    engine::Random::InitState(42);
    for (int i = 0; i < 20; ++i) {
        SimpleItem* item = Take();
        ASSERT_NE(item, nullptr);
        Vector3 e = item->folder->eulerAngles();
        // Euler angles are read as 0 to 360, so a tilt of -10 arrives as 350. Mapping it back to
        // -10 lets the absolute value be compared with the limits of 20 and 17 degrees.
        auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        EXPECT_LE(std::abs(signedAngle(e.x)), 20.0f + 1e-3f);
        EXPECT_LE(std::abs(signedAngle(e.z)), 17.0f + 1e-3f);
        EXPECT_NEAR(signedAngle(e.y), 0.0f, 1e-3f);
    }
}

TEST_F(PickupTest, ResetGoesBackToThePoolWithTheTrailAsConfigured) {
    SimpleItem* item = Take();
    item->value = 5;
    // OnCollected turns the trail on, and this setting asks for it to be off after the reset, so
    // the two checks of the trail must differ.
    item->rendererStateOnReset = false;
    item->OnCollected();
    EXPECT_TRUE(item->trailRenderer->enabled);
    EXPECT_FALSE(item->collider->enabled());
    item->transform()->SetPosition(Vector3(3, 1, 2));
    item->ResetItem();
    EXPECT_EQ(item->value, 0);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->parent(), pool->transform());
    EXPECT_EQ(item->transform()->position(), Vector3::zero);
    EXPECT_FALSE(item->trailRenderer->enabled);
    EXPECT_FALSE(item->collider->enabled());
    Take();  // the other copy, free from before
    // The free copies come back in the order they were freed: the one waiting since the start
    // first, then the one just reset.
    EXPECT_EQ(Take(), item);
}

TEST_F(ItemTest, IdleAnimationLoopsWhileEnabledAndResetsWhenDisabled) {
    GameObject* go = GameObject::Create("animated");
    go->SetActive(false);
    auto* animator = go->AddComponent<CustomTweenAnimator>();
    // The transform to animate is set before activation, since the animation starts when the
    // component is enabled.
    animator->tr = go->transform();
    go->SetActive(true);
    Frame(60);
    EXPECT_GT(go->transform()->localPosition().y, 0.1f);
    go->SetActive(false);
    // No frame runs between the deactivation and this check, so the reset has to happen while
    // disabling. The ten frames after it show that no tween is left to move the object again.
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
    Frame(10);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
}

// Moves by one in x and y on each Update, which lets the follower test tell the two axes apart.
class Mover : public engine::Behaviour {
public:
    void Update() override { transform()->SetPosition(transform()->position() + Vector3(1, 1, 0)); }
};

TEST_F(ItemTest, AFollowerKeepsUnderItsTargetAfterTheFramesLogicAndGoesWithIt) {
    GameObject* target = GameObject::Create("target");
    target->AddComponent<Mover>();
    GameObject* go = GameObject::Create("follower");
    auto* follower = go->AddComponent<PlayerFollower>();
    follower->player = target->transform();
    Frame(3);
    // The target is at (3, 3, 0) by now. Its x is taken over while the follower's height stays at
    // 0.5; following before the target's Update would give an x of 2.
    EXPECT_EQ(go->transform()->position(), Vector3(3, 0.5f, 0));  // this frame's move included
    target->SetActive(false);
    Frame();
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace carrying_testing
