/*
 * Checks the small helper components of the UI one at a time: a position check, an image fill, two
 * followers, a screen-to-world placement, a hand image and a scale reset. Each test builds its own
 * objects, sets the component's fields and then either calls it directly or steps frames and reads
 * the result. Where a component reacts to movement, a Mover shifts an object in Update, so the
 * expected positions also fix that the component sees the move of the same frame. Frame counts are
 * chosen to fall just before or after the moment under test.
 */
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "game/shell/ui/ImageFiller.h"
#include "game/shell/ui/JoystickHandController.h"
#include "game/shell/ui/RectChecker.h"
#include "game/shell/ui/RectTransformFollower.h"
#include "game/shell/ui/TransformFollower.h"
#include "game/shell/ui/UIToWorldPositionConverter.h"
#include "game/shell/ui/VectorOneSettler.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_testing;

namespace {

using engine::Vector3;

// Moves its object by a step every Update, before any late step.
class Mover : public engine::Behaviour {
public:
    // Added once per frame whatever the frame's length, so positions stay whole numbers that can
    // be compared exactly.
    Vector3 step;
    void Update() override { transform()->SetPosition(transform()->position() + step); }
};

using ComponentTest = UiShellTest;

TEST_F(ComponentTest, RectCheckerFiresOnceWhenTheFollowerReachesTheTarget) {
    engine::GameObject* follower = engine::GameObject::Create("Follower");
    follower->AddComponent<Mover>()->step = Vector3(0, 1, 0);
    engine::GameObject* target = engine::GameObject::Create("Target");
    // The follower stays at x 0 while the target is at x 5, so the pass depends on the height
    // alone.
    target->transform()->SetPosition(Vector3(5, 3, 0));
    auto* checker = engine::GameObject::Create("Checker")->AddComponent<RectChecker>();
    checker->follower = follower->transform();
    checker->target = target->transform();
    checker->onPositionPass.Attach(
        [&] { journal.push_back("pass at y " + std::to_string(follower->transform()->position().y)); });
    // Ten frames take the follower to y 10, far past the target at 3, which gives a repeated call
    // every chance to show up.
    Frame(10);
    // Three steps of 1 reach y 3, and the pass is reported in that very frame. The six decimals
    // come from std::to_string.
    EXPECT_EQ(journal, (Journal{"pass at y 3.000000"}));
    EXPECT_FALSE(checker->enabled());
    // The checker switches itself off after a pass. Enabling it arms it again, and as the follower
    // is already past the target it fires in the next frame.
    checker->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(ComponentTest, ImageFillerFillsAsAShareOfItsMaximum) {
    engine::Image* image = ImageBox("Fill", canvas, 0, 0, 10, 10);
    auto* filler = image->gameObject()->AddComponent<ImageFiller>();
    filler->image = image;
    filler->UpdateImageFill(0.25f);
    // The maximum is still 1 here, so the value is the share itself.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // The reverted fill is what is left of the whole: 1 - 0.25 = 0.75.
    filler->UpdateImageFillReverted(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    // Despite its name this sets the maximum. A value of 1 then fills 1 / 4 = 0.25.
    filler->GetMaxValue(4.0f);
    filler->UpdateImageFill(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    filler->DisableFiller();
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_FALSE(filler->enabled());
}

TEST_F(ComponentTest, TransformFollowerLeavesItsParentAndTracksTheTargetAfterItMoves) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->AddComponent<Mover>()->step = Vector3(1, 0, 2);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The parent's 2 and the object's own 3 would leave a scale other than one if the follower
    // merely left its parent; setVectorOne has to reset it.
    parent->transform()->SetLocalScale(Vector3(2, 2, 2));
    engine::GameObject* go = engine::GameObject::Create("Follower", parent->transform());
    go->transform()->SetLocalScale(Vector3(3, 3, 3));
    auto* follower = go->AddComponent<TransformFollower>();
    static_cast<ITransformFollower*>(follower)->SetTarget(target->transform());  // as the machine line does
    follower->setVectorOne = true;
    Frame(3);
    EXPECT_EQ(go->transform()->parent(), nullptr);
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
    // Three steps of (1, 0, 2). A follower that read the target before its move would be one step
    // behind, at (2, 0, 4).
    EXPECT_EQ(go->transform()->position(), Vector3(3, 0, 6));

    engine::GameObject* rectGo = engine::GameObject::Create("RectFollower", parent->transform());
    auto* rectFollower = rectGo->AddComponent<RectTransformFollower>();
    rectFollower->target = target->transform();
    Frame(2);
    EXPECT_EQ(rectGo->transform()->parent(), nullptr);
    // This one leaves its parent too, but its position is expected to stay at zero although the
    // target has moved on to (5, 0, 10).
    EXPECT_EQ(rectGo->transform()->position(), Vector3::zero);
}

TEST_F(ComponentTest, UiToWorldConverterPlacesItselfOnceAfterAFifthOfASecond) {
    engine::RectTransform* element = Box("Element", canvas, 0, 480, 10, 10);
    engine::RectTransform* top = Box("TopRight", canvas, 1000, 1920, 10, 10);
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(8.0f);
    engine::GameObject* go = engine::GameObject::Create("World");
    go->transform()->SetLocalPosition(Vector3(1, 2, 3));
    auto* converter = go->AddComponent<UIToWorldPositionConverter>();
    converter->rectTransform = element;
    converter->topRight = top;
    converter->cam = cam;
    converter->offset = Vector3(0.5f, 1.0f, 10.0f);
    // Eleven frames fall just short of the fifth of a second, so the object must not have moved;
    // the two after them pass it.
    Frame(11);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
    Frame(2);
    // The height is 480 * 8 / 1920 = 2, plus 1 from the offset, which gives 3. The depth is the
    // offset's 10, without the object's own 3. The x of 1.5 equals the object's own 1 plus 0.5.
    EXPECT_EQ(go->transform()->localPosition(), Vector3(1.5f, 480.0f * 8.0f / 1920.0f + 1.0f, 10.0f));
    // Moved away by hand: a converter that kept working would put it back within the next 30
    // frames.
    go->transform()->SetLocalPosition(Vector3::zero);
    Frame(30);
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
}

TEST_F(ComponentTest, JoystickHandMirrorsTheStickImageAndShowsItsObject) {
    engine::Image* stick = ImageBox("Stick", canvas, 0, 0, 10, 10);
    engine::Image* handImage = ImageBox("Hand", canvas, 0, 0, 10, 10);
    auto* hand = handImage->gameObject()->AddComponent<JoystickHandController>();
    hand->image = handImage;
    hand->targetImage = stick;
    // Both directions are tried, each with a frame in between, because the image is copied when a
    // frame runs and not when the stick changes.
    stick->SetEnabled(false);
    Frame();
    EXPECT_FALSE(handImage->enabled());
    stick->SetEnabled(true);
    Frame();
    EXPECT_TRUE(handImage->enabled());
    // Acts on the whole object at once, without waiting for a frame.
    hand->EnableHand(false);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    hand->EnableHand(true);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
}

TEST_F(ComponentTest, VectorOneSettlerResetsTheScaleAtStart) {
    engine::GameObject* go = engine::GameObject::Create("Scaled");
    // The zero in x shows that the scale is set outright, since no factor could bring it back to
    // one.
    go->transform()->SetLocalScale(Vector3(0, 4, 2));
    go->AddComponent<VectorOneSettler>();
    Frame();
    EXPECT_EQ(go->transform()->localScale(), Vector3::one);
}

}  // namespace
