// A building's looks by availability and unlock, and the motion of produced items.
#include "engine/tween/TweenHandle.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

class BuildingLooksTest : public BuildingTest {};

// The rows share one world and one save file, so each takes its own id and with it its own record.
// The item and the parts are the same in each row, which leaves the record's two flags as the
// cause of any difference in looks.
TEST_F(BuildingLooksTest, AvailabilityAndUnlockPickTheTransparentLookAndTemporaryObjects) {
    struct Case {
        bool available, unlocked;
        MaterialType look;
        bool related, temp, tempAnimator;
    };
    const Case cases[] = {
        {true, false, MaterialType::Transparent, true, true, true},
        {false, false, MaterialType::None, false, false, false},
        {true, true, MaterialType::None, true, false, false},
    };
    MakeWorld();
    int i = 0;
    for (const Case& c : cases) {
        const std::string id = "look" + std::to_string(i++);
        Record saved(c.available, c.unlocked, oven);
        // The record has to be stored before the root is activated below, because the building
        // picks up its saved state then; stored later, the row would test a fresh building.
        SaveBefore(id, saved);
        Parts p = MakeBuilding(id, oven, false);
        p.changer->relatedItem = engine::GameObject::Create("Related", p.root->transform());
        p.root->SetActive(true);
        Step();
        EXPECT_EQ(p.changer->materialType, c.look) << id;
        EXPECT_EQ(p.changer->relatedItem.Get()->activeSelf(), c.related) << id;
        EXPECT_EQ(p.tempObject->activeSelf(), c.temp) << id;
        EXPECT_EQ(p.tempAnimator->gameObject()->activeSelf(), c.tempAnimator) << id;
    }
}

TEST_F(BuildingLooksTest, SetAvailableShowsTheOpenLookWithoutTouchingTheRecord) {
    MakeAll();
    b.building->SetAvailable();
    EXPECT_TRUE(b.openObject->activeSelf());
    EXPECT_FALSE(b.hideObject->activeSelf());
    EXPECT_FALSE(RecordOf(b).available);
    EXPECT_FALSE(b.building->IsShowed());
    b.building->SetShowed();
    EXPECT_TRUE(b.building->IsShowed());
    // The flag is kept under the item's name, Fridge, and not under the building's id, b, which is
    // the key of its record.
    EXPECT_TRUE(engine::SaveSystem::Store().Load("Fridge_isShown", false));
}

TEST_F(BuildingLooksTest, UnlockingShowsTheOpenObjectsAndMakesTheNextBuildingAvailable) {
    MakeAll();
    a.building->UnlockBuilding(true);
    Step(30);  // the buy zone hides (0.25 s), then the lists switch
    EXPECT_TRUE(a.openObject->activeSelf());
    EXPECT_FALSE(a.hideObject->activeSelf());
    EXPECT_TRUE(a.wait->gameObject()->activeSelf());
    // B is in A's nextBuildings, so its record changes although the test never touches B.
    EXPECT_TRUE(RecordOf(b).available);
    EXPECT_FALSE(a.tempObject->activeSelf());
    a.building->ForceActive();
    EXPECT_EQ(a.changer->materialType, MaterialType::Active);
}

TEST(ProduceMotion, EachMethodMovesTheItemIntoPlace) {
    struct Case {
        ProduceMethod method;
        bool autoRotate;
        bool tweens;
        engine::Vector3 half;  // where it is halfway
        float halfScale;       // InPlace grows from 0 to 2 (the default OutQuad: 1.5 halfway)
        bool turned;           // rotated back to zero at the end
    };
    const engine::Vector3 target{2, 0, 0};
    // Halfway, the moves have covered 1 of 2, where OutQuad would already be at 1.5. JumpOut is
    // also at height 1 then and comes back down. The value 9 matches no method: no tween starts
    // and the item stays where it was.
    const Case cases[] = {
        {ProduceMethod::LocalMove, false, true, {1, 0, 0}, 2.0f, false},
        {ProduceMethod::Custom, true, true, {1, 0, 0}, 2.0f, true},
        {ProduceMethod::JumpOut, true, true, {1, 1, 0}, 2.0f, true},
        {ProduceMethod::InPlace, true, true, {2, 0, 0}, 1.5f, false},
        {static_cast<ProduceMethod>(9), false, false, {0, 0, 0}, 2.0f, false},
    };
    for (const Case& c : cases) {
        // A fresh engine per row keeps one row's item and tween out of the next. The folder is
        // declared first so that it outlives the engine that uses it.
        engine::testing::TempFolder folder;
        engine::Engine engine{engine::EngineSettings{folder.path().string()}};
        engine::Transform& item = *engine::GameObject::Create("Item")->transform();
        item.SetLocalScale(engine::Vector3::one * 2.0f);
        item.SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
        engine::TweenHandle tween = Building::ApplyProduceMethod(item, target, 1.0f, c.method, c.autoRotate);
        const int method = static_cast<int>(c.method);
        EXPECT_EQ(tween.IsActive(), c.tweens) << method;
        // 30 frames of 1/60 s are half of the 1 s motion. The 32 below make 62, two past the end,
        // so rounding in the summed time can't leave the tween unfinished.
        for (int i = 0; i < 30; ++i) engine.Step(kFrame);
        EXPECT_NEAR(item.localPosition().x, c.half.x, 0.05f) << method;
        EXPECT_NEAR(item.localPosition().y, c.half.y, 0.05f) << method;
        EXPECT_NEAR(item.localScale().x, c.halfScale, 0.05f) << method;
        for (int i = 0; i < 32; ++i) engine.Step(kFrame);
        if (!c.tweens) continue;
        EXPECT_NEAR(item.localPosition().x, 2.0f, 1e-4f) << method;
        EXPECT_NEAR(item.localScale().x, 2.0f, 1e-4f) << method;
        float angle = engine::Quaternion::Angle(item.localRotation(), engine::Quaternion::identity);
        // LocalMove runs without autoRotate and keeps its starting 90 degrees. InPlace ends at
        // zero too, although its row isn't marked as turned.
        EXPECT_NEAR(angle, (c.turned || c.method == ProduceMethod::InPlace) ? 0.0f : 90.0f, 0.1f) << method;
    }
}

}  // namespace
}  // namespace building_testing
