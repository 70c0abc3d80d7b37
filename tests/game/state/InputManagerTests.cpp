/*
 * Exercises InputManager with a real on-screen stick, touch device and event system, and
 * LayerManager with registered layer names. The base fixture builds the stick first and then
 * activates the manager, which finds the stick by itself and reports to the splash. Tests feed
 * touches or settings in, step frames where input has to travel, and read the stick, the fakes or
 * the shared journal. The creative look tests add a mirror, a cursor and two groups of hands, and
 * describe what shows as one line of bits. The layer tests set names and look at which indices are
 * kept.
 */
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/LevelManager.h"
#include "tests/game/state/ManagerFakes.h"

using namespace manager_testing;

namespace {

// Keeps the last position and scale it was given, so a test can read what the manager passed on.
class FakeMirror : public engine::Behaviour, public ICreativeJoystick {
public:
    engine::Ref<engine::GameObject> parent;
    engine::Vector3 parentLocalPosition;
    float scale = 0.0f;
    void SetParentLocalPosition(engine::Vector3 position) override { parentLocalPosition = position; }
    void SetScale(float s) override { scale = s; }
    engine::GameObject* parentObject() const override { return parent.Get(); }
};

class FakeFollower : public engine::Behaviour, public IMouseFollower {
public:
    MouseFollowSettings settings;
    float innerScale = 0.0f;
    int animations = 0;
    // Hands out a reference, so the manager writes straight into `settings` and the test reads the
    // values there.
    MouseFollowSettings& followSettings() override { return settings; }
    void SetInnerScale(float s) override { innerScale = s; }
    void PlayHandAnimation() override { ++animations; }
};

class InputManagerTest : public ManagerTest {
protected:
    // The members from here to the canvas are built before the constructor body runs, which needs
    // the canvas as parent for the stick.
    engine::InputDevice& device = engine.GetSubsystem<engine::InputSystem>().device();
    engine::EventSystem* events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::RectTransform* canvas = MakeCanvas();
    engine::Joystick* stick = nullptr;
    InputManager* input = nullptr;

    InputManagerTest() {
        // The stick's area is (100, 100) to (500, 500): centre (300, 300), radius 200.
        engine::RectTransform* area = Box("Movement", canvas, 100, 100, 400, 400);
        area->gameObject()->AddComponent<engine::Image>();
        stick = area->gameObject()->AddComponent<engine::Joystick>();
        // Made after the stick, and kept inactive until the splash is linked, so that on
        // activation the manager has both the stick to find and the splash to report to.
        engine::GameObject* go = engine::GameObject::Create("InputManager");
        go->SetActive(false);
        input = go->AddComponent<InputManager>();
        input->splash = splash;
        go->SetActive(true);
        Frame();
    }

    static engine::RectTransform* MakeCanvas() {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        go->AddComponent<engine::Canvas>();
        return static_cast<engine::RectTransform*>(go->transform());
    }
    static engine::RectTransform* Box(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                      float h) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        // With both anchors and the pivot at zero, x and y give the lower-left corner measured
        // from the parent's lower-left corner, and the size delta is the real size. A box at 100,
        // 100 with size 400 thus ends at 500, 500.
        rt->SetAnchorMin(engine::Vector2::zero);
        rt->SetAnchorMax(engine::Vector2::zero);
        rt->SetPivot(engine::Vector2::zero);
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }
    // Press and move get a frame each, so the stick handles them as separate events. The touch is
    // never lifted, so the direction stays held when this returns.
    void Hold(engine::Vector2 at) {
        device.TouchDown(1, at);
        Frame();
        device.TouchMove(1, at);
        Frame();
    }
};

TEST_F(InputManagerTest, CreationTakesTheMovementStickAndReportsOnce) {
    EXPECT_EQ(input->joystick.Get(), stick);
    EXPECT_EQ(splash->reports, 1);
    Frame(3);
    EXPECT_EQ(splash->reports, 1);
}

// Made on the splash, before any level: the stick is found once a level builds it, and again when
// the next level builds its own.
TEST_F(InputManagerTest, TheStickOfALaterLevelIsFoundWhenAskedFor) {
    // Immediate destruction matters here: a delayed one would leave the old stick to be found in
    // the next statement.
    engine::Object::DestroyImmediate(stick->gameObject());
    InputManager* early = input;  // as if made before any stick existed
    ASSERT_EQ(early->MovementStick(), nullptr);

    // The second round is the harder one: the manager has already found a stick, that stick has
    // been destroyed, and it must search again instead of using the old link.
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        engine::RectTransform* area = Box("Movement", canvas, 100, 100, 400, 400);
        auto* built = area->gameObject()->AddComponent<engine::Joystick>();
        engine::LogCapture log;
        // The switch has to find the new stick by itself, since MovementStick is not called until
        // after it. Finding it late is normal, so nothing may be logged.
        early->SetJoystickActive(false);
        EXPECT_FALSE(built->enabled());
        EXPECT_EQ(early->MovementStick(), built);
        EXPECT_EQ(log.entries().size(), 0u);
        engine::Object::DestroyImmediate(area->gameObject());
    }
}

TEST_F(InputManagerTest, SwitchingTheStickOffDropsTheHeldDirection) {
    // The point is 140 right of the centre and 60 below it; divided by the radius of 200 this
    // gives 0.7 and -0.3.
    Hold({440, 240});
    ASSERT_NEAR(stick->Horizontal(), 0.7f, 1e-4f);
    ASSERT_NEAR(stick->Vertical(), -0.3f, 1e-4f);
    input->SetJoystickActive(false);
    EXPECT_FALSE(stick->enabled());
    input->SetJoystickActive(true);
    EXPECT_TRUE(stick->enabled());
    // The finger is still down, so a zero here means that switching off cleared the direction.
    // Otherwise the player would walk on when the stick comes back.
    EXPECT_EQ(stick->Horizontal(), 0.0f);
    EXPECT_EQ(stick->Vertical(), 0.0f);

    stick->SetEnabled(false);
    engine::LogCapture log;
    // Switching off a stick that is already off changes nothing and logs nothing.
    input->SetJoystickActive(false);
    EXPECT_FALSE(stick->enabled());
    EXPECT_EQ(log.entries().size(), 0u);
}

TEST_F(InputManagerTest, SecondSwitchAlsoColoursImagesAndMovesThePlayer) {
    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    Level* level = levelObject->AddComponent<Level>();
    level->playerRefs = Add<FakePlayerRefs>();
    input->levelManager = fakes->AddComponent<LevelManager>();
    engine::Image* image = canvas->gameObject()->AddComponent<engine::Image>();
    input->joystickImages = {image};
    journal.clear();

    input->SetJoystickActive2(false);
    EXPECT_FALSE(stick->enabled());
    // Off makes the images fully transparent, and on sets them to opaque white, whatever colour
    // they had before.
    EXPECT_EQ(image->color(), engine::Color(0, 0, 0, 0));
    input->SetJoystickActive2(true);
    EXPECT_TRUE(stick->enabled());
    EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 1));
    EXPECT_EQ(journal, (Journal{"movement off", "movement on"}));

    // With the level gone the call must give up before it touches the stick; otherwise stick and
    // player movement could end up in different states.
    engine::Object::DestroyImmediate(levelObject);
    engine::LogCapture log;
    input->SetJoystickActive2(false);
    EXPECT_TRUE(stick->enabled()) << "without a level nothing changes";
    EXPECT_TRUE(log.Contains("SetJoystickActive2"));
}

TEST_F(InputManagerTest, FirstTouchOncePerLevelAndNeverOnTheInterface) {
    input->onFirstTouch = JournalEvent("onFirstTouch");
    journal.clear();
    engine::GameObject* button = Box("Button", canvas, 600, 600, 100, 100)->gameObject();
    // A selected object with a rectangle counts as interface. Such a touch must not use up the
    // first touch, so the flag stays false and a later touch in the world still counts.
    events->SetSelectedGameObject(button);
    input->OnFirstTouch();
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(input->didFirstTouch);

    events->SetSelectedGameObject(engine::GameObject::Create("WorldThing"));  // no rectangle
    input->OnFirstTouch();
    // The second call in the same level is ignored, because the flag is now set. OnLevelLoad
    // clears it, which allows one more event.
    input->OnFirstTouch();
    EXPECT_EQ(journal, (Journal{"onFirstTouch"}));

    input->OnLevelLoad();
    input->OnFirstTouch();
    EXPECT_EQ(journal, (Journal{"onFirstTouch", "onFirstTouch"}));
}

class CreativeLookTest : public InputManagerTest {
protected:
    FakeMirror* mirror = nullptr;
    FakeFollower* follower = nullptr;
    engine::GameObject* visuals = engine::GameObject::Create("JoystickVisuals");
    engine::GameObject* mirrorParent = engine::GameObject::Create("MirrorParent");
    std::vector<FakeHand*> staticHands, dynamicHands;
    std::vector<engine::GameObject*> followerHands;
    engine::Transform* handParent = engine::GameObject::Create("HandParent")->transform();

    // The base constructor has already activated the manager, so these links are set on a running
    // one; they are needed from the first SetCreativeData call onwards.
    CreativeLookTest() {
        mirror = engine::GameObject::Create("Mirror")->AddComponent<FakeMirror>();
        mirror->parent = mirrorParent;
        follower = engine::GameObject::Create("Cursor")->AddComponent<FakeFollower>();
        input->creativeJoystick = mirror;
        input->mouseFollower = follower;
        input->parentObject = visuals;
        input->handParents = {handParent};
        // Hand numbers count from 1 with 0 for none, so two groups allow the numbers 0 to 2.
        for (int i = 0; i < 2; ++i) {
            JoystickHandGroup group;
            staticHands.push_back(engine::GameObject::Create("Static")->AddComponent<FakeHand>());
            dynamicHands.push_back(engine::GameObject::Create("Dynamic")->AddComponent<FakeHand>());
            followerHands.push_back(engine::GameObject::Create("Follower"));
            group.staticHand = staticHands.back();
            group.dynamicHand = dynamicHands.back();
            group.followerHand = followerHands.back();
            input->handGroups.push_back(group);
        }
    }

    // The visible objects as one line: visuals, mirror, static hands, dynamic hands, cursor, follower hands.
    std::string Visible() const {
        auto bit = [](bool b) { return b ? '1' : '0'; };
        std::string s;
        s += bit(visuals->activeSelf());
        s += bit(mirror->gameObject()->activeSelf());
        s += ' ';
        for (auto* h : staticHands) s += bit(h->shown);
        s += ' ';
        for (auto* h : dynamicHands) s += bit(h->shown);
        s += ' ';
        s += bit(follower->gameObject()->activeSelf());
        for (auto* f : followerHands) s += bit(f->activeSelf());
        return s;
    }
};

TEST_F(CreativeLookTest, TypeHandAndFollowerDecideWhatShows) {
    struct Case {
        JoystickType type;
        int hand;
        int followerHand;
        const char* visible;
    };
    // Default shows the visuals and uses dynamic hands; Static shows the mirror and uses static
    // hands. So Static with hand 2 gives "01 01 00 000": mirror on, second static hand on. Hide
    // ignores the hand number, but the cursor doesn't depend on the type: Hide with follower 1
    // still gives "110" at the end, for the cursor and its first hand.
    const Case cases[] = {
        {JoystickType::Hide, 0, 0, "00 00 00 000"},    {JoystickType::Hide, 1, 1, "00 00 00 110"},
        {JoystickType::Hide, 2, 0, "00 00 00 000"},    {JoystickType::Default, 0, 1, "10 00 00 110"},
        {JoystickType::Default, 1, 0, "10 00 10 000"}, {JoystickType::Default, 2, 1, "10 00 01 110"},
        {JoystickType::Static, 0, 0, "01 00 00 000"},  {JoystickType::Static, 1, 1, "01 10 00 110"},
        {JoystickType::Static, 2, 0, "01 01 00 000"},
    };
    for (const Case& c : cases) {
        CreativeUISettings settings;
        settings.joystickType = c.type;
        settings.joystickHandType = c.hand;
        settings.followerHandType = c.followerHand;
        // Nothing is reset between the cases, so each call also has to switch off what the one
        // before it had shown.
        input->SetCreativeData(settings);
        EXPECT_EQ(Visible(), c.visible) << static_cast<int>(c.type) << " hand " << c.hand << " follower "
                                        << c.followerHand;
        // The mirror is hidden through its own object; its parent stays active throughout.
        EXPECT_TRUE(mirrorParent->activeSelf());
    }
    CreativeUISettings twoOnSecond;
    twoOnSecond.joystickType = JoystickType::Default;
    twoOnSecond.followerHandType = 2;
    input->SetCreativeData(twoOnSecond);
    EXPECT_EQ(Visible(), "10 00 00 101");
}

TEST_F(CreativeLookTest, SettingsReachTheMirrorHandsAndCursor) {
    // The values differ from one another wherever two fields could be confused, so a swapped
    // assignment shows up.
    CreativeUISettings settings;
    settings.staticJoystickOffset = {1, 2, 3};
    settings.staticJoystickSize = 1.5f;
    settings.handOffset = {4, 5, 6};
    settings.handSize = 0.5f;
    settings.followerOffset = {7, 8, 9};
    settings.followerScale = 2.0f;
    settings.followSpeed = 12.0f;
    settings.useSmoothFollow = true;
    settings.handScaleValue = 0.8f;
    settings.handScaleDuration = 0.2f;
    settings.followerHandType = 1;
    input->SetCreativeData(settings);
    EXPECT_EQ(mirror->parentLocalPosition, engine::Vector3(1, 2, 3));
    EXPECT_EQ(mirror->scale, 1.5f);
    EXPECT_EQ(handParent->localPosition(), engine::Vector3(4, 5, 6));
    // The single hand size is applied to all three axes of the hand parent.
    EXPECT_EQ(handParent->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(follower->settings.offset, engine::Vector3(7, 8, 9));
    EXPECT_EQ(follower->innerScale, 2.0f);
    EXPECT_EQ(follower->settings.lerpValue, 12.0f);
    EXPECT_TRUE(follower->settings.useLerp);
    EXPECT_EQ(follower->settings.clickScaleValue, 0.8f);
    EXPECT_EQ(follower->settings.clickScaleDuration, 0.2f);
    input->PlayFollowerHandAnimation();
    EXPECT_EQ(follower->animations, 1);
}

TEST_F(CreativeLookTest, BadTypeOrHandNumberThrowsBeforeAnyChange) {
    const std::string before = Visible();
    CreativeUISettings badType;
    badType.joystickType = static_cast<JoystickType>(7);
    // Caught by hand because the message matters as well: it has to name the field that was wrong.
    try {
        input->SetCreativeData(badType);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("joystickType"), std::string::npos);
    }
    CreativeUISettings badHand;
    badHand.joystickType = JoystickType::Static;
    // One past the two groups. Static is chosen as the type because it would hide the visuals, so
    // a change made before the check would show in the final comparison.
    badHand.joystickHandType = 3;
    EXPECT_THROW(input->SetCreativeData(badHand), std::out_of_range);
    // Back to a valid number, so that the follower hand alone causes the next throw.
    badHand.joystickHandType = 0;
    badHand.followerHandType = 3;
    EXPECT_THROW(input->SetCreativeData(badHand), std::out_of_range);
    EXPECT_EQ(Visible(), before);
}

class LayerManagerTest : public ManagerTest {};

TEST_F(LayerManagerTest, MissingNameStaysCachedAndZeroIsLookedUpAgain) {
    engine::LayerMask::SetLayerName(8, "Player");
    engine::LayerMask::SetLayerName(9, "Worker");
    engine::GameObject* go = engine::GameObject::Create("LayerManager");
    go->SetActive(false);
    auto* layers = go->AddComponent<LayerManager>();
    // Position decides the meaning: entry 0 is the player and entry 1 the worker. "Default" gives
    // 0, the unregistered "Workers?" gives -1, and the third entry gives 8. The list is filled
    // while the object is inactive, because the indices are looked up on activation.
    layers->myLayers = {{"Default"}, {"Workers?"}, {"Player"}};
    go->SetActive(true);
    EXPECT_EQ(layers->playerLayerIndex, 0);
    EXPECT_EQ(layers->workerLayerIndex, -1);
    EXPECT_EQ(layers->GetMotorLevelItemIndex(), 8);

    // The names change after the indices were stored. A stored 0 counts as not looked up yet, so
    // the player index becomes 8, while -1 counts as an answer and the worker keeps it although
    // its name would now resolve to 9.
    layers->myLayers[0].name = "Player";
    layers->myLayers[1].name = "Worker";
    EXPECT_EQ(layers->GetPlayerIndex(), 8) << "a cached 0 is looked up again";
    EXPECT_EQ(layers->GetWorkerIndex(), -1) << "a cached -1 stays";
}

TEST_F(LayerManagerTest, ShortListIsLoggedAndLeavesTheIndex) {
    engine::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("LayerManager");
    go->SetActive(false);
    auto* layers = go->AddComponent<LayerManager>();
    // There is no entry 1 for the worker, so the lookup logs the gap and leaves the index at its
    // initial 0 instead of reading past the end.
    layers->myLayers = {{"Default"}};
    go->SetActive(true);
    EXPECT_EQ(layers->GetWorkerIndex(), 0);
    EXPECT_TRUE(log.Contains("myLayers has no entry 1"));
}

}  // namespace
