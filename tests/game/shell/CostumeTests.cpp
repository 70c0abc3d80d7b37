/*
 * Drives the costume popup from the skin button to the costume worn. The fixture's constructor
 * builds the player and a preview figure, each with its own wardrobe; MakeController then builds
 * the popup, its costume buttons and the controller that ties them together. A click on a costume
 * changes only the preview, and closing the popup puts that costume on the player unless it is
 * still locked. Opening and closing run behind a blink, so frames must pass before a result can be
 * read. Open, Close and Click use pointers that MakeController fills, so it has to run first.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "game/characters/player/FakePlayerController.h"
#include "game/characters/player/ModelChanger.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/costume/ModelSelectController.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "tests/game/shell/StaffTestSupport.h"

namespace staff_testing {
namespace {

using ZorvStudio::Popup;

// Both wardrobes and the list of buttons are built in this order.
constexpr ModelType kModels[] = {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Stickman,
                                 ModelType::Witch};

// A level without its start-up (music, menus).
class QuietLevel : public Managers::Level {
public:
    void Start() override {}
};

// Five costumes, each one object with a plain vehicle entry.
ModelChanger* MakeWardrobe(engine::Transform* parent) {
    GameObject* go = GameObject::Create("ModelChanger", parent);
    // Kept inactive until the groups are in, so that the changer first becomes active with its
    // full wardrobe.
    go->SetActive(false);
    auto* changer = go->AddComponent<ModelChanger>();
    for (ModelType model : kModels) {
        ModelGroup group;
        group.modelType = model;
        GameObject* look = GameObject::Create(std::string(ModelTypeName(model)), go->transform());
        // The one look object serves as the group's root, its stacking parent and its visible
        // part, which is enough to tell costumes apart.
        group.modelTransform = look->transform();
        group.stackerParent = look->transform();
        group.objects = {look};
        for (VehicleType vehicle :
             {VehicleType::None, VehicleType::Hoverboard, VehicleType::Thor, VehicleType::Boots}) {
            VehicleItem item;
            item.vehicleType = vehicle;
            item.stackPoint = look->transform();
            group.vehicleItems.push_back(item);
        }
        // The group is moved, not copied, and must not be used after this line.
        changer->modelGroups.push_back(std::move(group));
    }
    go->SetActive(true);
    return changer;
}

// Fixture for the costume popup. The world is made in the constructor, but the popup is not, so a
// test can choose its fade delay or build it a second time.
class CostumeTest : public StaffTest {
protected:
    // Holds the costume really worn; the preview below holds the one being tried on. Most tests
    // compare the two.
    PlayerBrain* brain = nullptr;
    FakePlayerController* preview = nullptr;
    GameObject* previewModel = nullptr;
    engine::Camera* camera = nullptr;
    engine::Joystick* stick = nullptr;
    ModelSelectController* controller = nullptr;
    Popup* popup = nullptr;
    engine::Button* skinButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Image* skinImage = nullptr;
    GameObject* mark = nullptr;
    engine::RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    // The button of each costume. Each MakeController call replaces the entries, so a pointer kept
    // from an earlier popup is out of date.
    std::map<ModelType, ModelChangeItem*> buttons;

    CostumeTest() {
        MakeWorld();
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);

        GameObject* player = GameObject::Create("Player");
        player->SetActive(false);
        brain = player->AddComponent<PlayerBrain>();
        // The player and the preview get separate wardrobes, so trying a costume on cannot change
        // what the player wears.
        brain->modelChanger = MakeWardrobe(player->transform());
        player->SetActive(true);

        GameObject* fake = GameObject::Create("Preview");
        fake->SetActive(false);
        preview = fake->AddComponent<FakePlayerController>();
        preview->modelChanger = MakeWardrobe(fake->transform());
        previewModel = GameObject::Create("PreviewModel", fake->transform());
        previewModel->SetActive(false);
        preview->model = previewModel;
        preview->fakeTransform = GameObject::Create("Turning", fake->transform())->transform();
        fake->SetActive(true);

        GameObject* refsObject = GameObject::Create("PlayerRefs");
        // The refs stay inactive until all their fields are set, and the brain is pointed back at
        // them before they are switched on.
        refsObject->SetActive(false);
        auto* refs = refsObject->AddComponent<PlayerRefs>();
        refs->playerBrain = brain;
        refs->playerTransform = player->transform();
        refs->fakePlayerController = preview;
        refs->mainCam = camera;
        brain->playerRefs = refs;
        refsObject->SetActive(true);
        auto* levels = GameObject::Create("LevelManager")->AddComponent<Managers::LevelManager>();
        // The manager is needed only as an object to refer to, so its own updates are switched
        // off.
        levels->SetEnabled(false);
        GameObject::Create("Level")->AddComponent<QuietLevel>()->playerRefs = refs;
        MakeJoystick(levels);
    }

    // Makes the stick that the popup has to switch off. The input manager is given its level
    // manager before it becomes active.
    void MakeJoystick(Managers::LevelManager* levels) {
        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvasObject = GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        GameObject* area = GameObject::CreateWith<engine::RectTransform>("Movement", canvasObject->transform());
        area->AddComponent<engine::Image>();
        stick = area->AddComponent<engine::Joystick>();
        GameObject* go = GameObject::Create("InputManager");
        go->SetActive(false);
        go->AddComponent<Managers::InputManager>()->levelManager = levels;
        go->SetActive(true);
    }

    // The popup with a costume button per costume; the skin button beside it.
    void MakeController(float fadeDelay = 0.1f) {
        GameObject* root = GameObject::CreateWith<engine::RectTransform>("Costumes");
        // Nothing under the root becomes active until the controller has its buttons, sprites and
        // costume items; the root is switched on at the very end.
        root->SetActive(false);
        GameObject* popupObject = GameObject::CreateWith<engine::RectTransform>("Popup", root->transform());
        popup = popupObject->AddComponent<Popup>();
        // The cast holds because the object was created with a RectTransform as its transform.
        popup->popupContent = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Content", popupObject->transform())->transform());
        skinButton =
            GameObject::CreateWith<engine::RectTransform>("Skin", root->transform())->AddComponent<engine::Button>();
        skinImage = skinButton->gameObject()->AddComponent<engine::Image>();
        // A name that no costume sprite has, so a test can see whether the image was replaced.
        skinImage->SetSprite(engine::Sprite("start"));
        mark = GameObject::Create("Mark", skinButton->transform());
        closeButton = GameObject::CreateWith<engine::RectTransform>("Close", popup->popupContent.Get())
                          ->AddComponent<engine::Button>();
        GameObject* scrollObject = GameObject::CreateWith<engine::RectTransform>("Scroll", popup->popupContent.Get());
        scroll = scrollObject->AddComponent<engine::ScrollRect>();
        content = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("List", scrollObject->transform())->transform());
        scroll->SetContent(content);
        controller = root->AddComponent<ModelSelectController>();
        controller->fadeDelay = fadeDelay;
        controller->popup = popup;
        controller->popupImage = skinImage;
        controller->closeButton = closeButton;
        controller->modelPopupButton = skinButton;
        controller->markObject = mark;
        controller->contentRect = content;
        controller->scrollRect = scroll;
        for (ModelType model : kModels) {
            const std::string name(ModelTypeName(model));
            GameObject* b = GameObject::CreateWith<engine::RectTransform>(name, content);
            auto* item = b->AddComponent<ModelChangeItem>();
            item->modelType = model;
            item->button = b->AddComponent<engine::Button>();
            item->lockedObject = GameObject::Create(name + " locked", b->transform());
            item->selectedObject = GameObject::Create(name + " selected", b->transform());
            item->activeObject = GameObject::Create(name + " active", b->transform());
            item->disableObject = GameObject::Create(name + " disable", b->transform());
            // Each costume needs both its button item here and a sprite group below, named for
            // example "sprite_Witch".
            controller->modelChangeItems.emplace_back(item);
            buttons[model] = item;
            controller->characterSpriteGroups.push_back({model, engine::Sprite("sprite_" + name)});
        }
        root->SetActive(true);
        // One frame for the controller's start-up, so that tests find the buttons and the mark
        // already set.
        Frame();
    }
    void Open() {
        // Raises the button's event directly, with no pointer press. The 15 frames, 0.25 s,
        // outlast the default fade delay of 0.1 s.
        skinButton->onClick.Raise();
        Frame(15);
    }
    void Close() {
        closeButton->onClick.Raise();
        Frame(15);
    }
    // Runs no frame, so tests read the preview's change straight after the click.
    void Click(ModelType model) { buttons[model]->button->onClick.Raise(); }
    static int Count(const std::vector<std::string>& events, const std::string& name) {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    // Which of a button's four marker objects are on. The braces in the expected values follow
    // this order: locked, selected, active, disable.
    struct Look {
        bool locked, selected, active, disable;
        bool operator==(const Look&) const = default;
    };
    Look LookOf(ModelType model) {
        ModelChangeItem* i = buttons[model];
        return {i->lockedObject->activeSelf(), i->selectedObject->activeSelf(), i->activeObject->activeSelf(),
                i->disableObject->activeSelf()};
    }
};

TEST_F(CostumeTest, WitchChosenAndClosedIsWornAndShownOnTheSkinButton) {
    MakeController();
    Open();
    ASSERT_TRUE(controller->isShowing());
    Click(ModelType::Witch);
    EXPECT_EQ(preview->currentModel, ModelType::Witch);
    // The click must reach the preview alone; the player changes on closing.
    EXPECT_NE(brain->currentModel, ModelType::Witch);
    Close();
    EXPECT_FALSE(controller->isShowing());
    EXPECT_EQ(brain->currentModel, ModelType::Witch);
    EXPECT_EQ(skinImage->sprite().name, "sprite_Witch");
    auto events = DesignEvents();
    EXPECT_EQ(Count(events, "factory:witch:unlock:other:no_level"), 1);
    // Choosing an owned costume does not cancel the skip event; closing after it still sends one.
    EXPECT_EQ(Count(events, "factory:skin_button:offer:other:skip"), 1);
}

TEST_F(CostumeTest, StickmanIsOnlyPreviewedAndSendsNoSkip) {
    MakeController();
    Open();
    Click(ModelType::Stickman);
    EXPECT_EQ(preview->currentModel, ModelType::Stickman);
    // The Chef is among them although the player wears it: the selected mark follows the previewed
    // costume, not the worn one.
    for (ModelType owned : {ModelType::Chef, ModelType::Alien, ModelType::Woman, ModelType::Witch})
        EXPECT_EQ(LookOf(owned), (Look{false, false, true, false})) << ModelTypeName(owned);
    // A locked costume shows no selected mark even while it is previewed.
    EXPECT_EQ(LookOf(ModelType::Stickman), (Look{true, false, false, true}));
    Close();
    // Closing on a locked costume leaves the player in the old one.
    EXPECT_EQ(brain->currentModel, ModelType::Chef);
    auto events = DesignEvents();
    // Trying the locked costume sends an event of its own, and that takes the place of the skip on
    // closing.
    EXPECT_EQ(Count(events, "factory:skin_button:stickman:other:no_level"), 1);
    EXPECT_EQ(Count(events, "factory:skin_button:offer:other:skip"), 0);
}

// Goes through both flags of a button. Ownership alone decides the locked, active and disable
// marks; the selected mark needs an owned costume whose button is off.
TEST_F(CostumeTest, SetStatesTable) {
    MakeController();
    struct Case {
        bool buttonState, owned;
        ModelChangeItemState state;
        Look look;
    } cases[] = {
        {true, true, ModelChangeItemState::UnlockedAvailable, {false, false, true, false}},
        {true, false, ModelChangeItemState::LockedAvailable, {true, false, false, true}},
        {false, true, ModelChangeItemState::UnlockedDisabled, {false, true, true, false}},
        {false, false, ModelChangeItemState::LockedDisabled, {true, false, false, true}},
    };
    ModelChangeItem* item = buttons[ModelType::Alien];
    for (const Case& c : cases) {
        // Has to be set before SetStates, which works out the state from it and the flag passed
        // in.
        item->isPurchased = c.owned;
        item->SetStates(c.buttonState);
        EXPECT_EQ(item->currentState, c.state);
        EXPECT_EQ(LookOf(ModelType::Alien), c.look) << c.buttonState << c.owned;
        // The two locked states look the same, so only the state and the button's interactable
        // flag tell them apart.
        EXPECT_EQ(item->button->interactable(), c.buttonState);
    }
    try {
        // 7 is none of the four states in the table. The call must throw rather than leave the
        // button half set, and the message must name the state; the catch is written out so that
        // the text can be checked too.
        item->SetButtonParams(static_cast<ModelChangeItemState>(7), true);
        FAIL() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("state"), std::string::npos);
    }
}

TEST_F(CostumeTest, DoubleTapOpensOnce) {
    MakeController();
    skinButton->onClick.Raise();
    skinButton->onClick.Raise();  // during the blink
    // Long enough for the 0.1 s blink, so the popup is up if the second tap did not disturb it.
    Frame(10);
    EXPECT_TRUE(controller->isShowing());
    EXPECT_EQ(popup->state, Popup::State::Showing);
    // Closing sends a skip, so a count of zero shows that the second tap was not taken as a close.
    EXPECT_EQ(Count(DesignEvents(), "factory:skin_button:offer:other:skip"), 0);
}

TEST_F(CostumeTest, FirstClickEventIsSentOncePerInstall) {
    MakeController();
    Open();
    Close();
    Open();
    // Two openings, one event.
    EXPECT_EQ(Count(DesignEvents(), "factory:skin_button:offer:other:click"), 1);
    EXPECT_TRUE(Persist().isCharacterPopupClickEventSent());
    EXPECT_TRUE(Persist().isCharacterMarkShowed());
    EXPECT_FALSE(mark->activeSelf());

    // A later start reads both flags back.
    GameObject::Destroy(controller->gameObject());
    // A frame between the old controller's destruction and the new one. The world and the saved
    // flags stay; only the popup is built again.
    Frame();
    MakeController();
    // Off before any opening, so the new controller took this from the saved flag and not from a
    // click.
    EXPECT_FALSE(mark->activeSelf());
    Open();
    EXPECT_EQ(Count(DesignEvents(), "factory:skin_button:offer:other:click"), 1);
}

TEST_F(CostumeTest, MarkStaysUntilTheFirstOpening) {
    MakeController();
    EXPECT_TRUE(mark->activeSelf());
    Open();
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(CostumeTest, SkinButtonKeepsItsImageWithoutASpriteGroup) {
    MakeController();
    // With the groups gone the lookup finds nothing for the worn costume. The image must then keep
    // its sprite rather than be blanked.
    controller->characterSpriteGroups.clear();
    controller->SetSprite();
    EXPECT_EQ(skinImage->sprite().name, "start");
}

TEST_F(CostumeTest, SubModeSwitchesTheCameraJoystickAndPreview) {
    // A longer fade than the default, so that the first frame is clearly before the switch and
    // both halves can be checked.
    MakeController(0.2f);
    skinButton->onClick.Raise();
    Frame();
    // The stick and the movement are locked as soon as the button is pressed, while the camera
    // waits until the blink hides the change.
    EXPECT_FALSE(stick->enabled());
    EXPECT_TRUE(brain->isMovementDisabled());
    EXPECT_TRUE(camera->orthographic());  // behind the blink
    // 13 frames in all, about 0.217 s, just past the 0.2 s delay.
    Frame(12);
    EXPECT_FALSE(camera->orthographic());
    EXPECT_TRUE(previewModel->activeSelf());
    EXPECT_EQ(popup->state, Popup::State::Showing);

    // The preview turns a full round in 3 s, for ever.
    const float start = preview->fakeTransform->localEulerAngles().y;
    Frame(45);  // 0.75 s
    // A quarter of the 3 s round is 90 degrees. Adding 360 before fmod covers a turn through zero:
    // from 300 to 30 gives 30 - 300 + 360 = 90.
    EXPECT_NEAR(std::fmod(preview->fakeTransform->localEulerAngles().y - start + 360.0f, 360.0f), 90.0f, 3.0f);

    // The list is held at x 0, with its scroll off, for 0.4 s after the popup shows.
    content->SetAnchoredPosition({-120.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -120.0f);  // the hold is over
    EXPECT_TRUE(scroll->enabled());

    Close();
    // KillById returns how many tweens it stopped. Zero means that closing has already ended the
    // endless turn, which would not stop by itself.
    EXPECT_EQ(engine::Tweens::KillById(ModelSelectController::kRotateTweenId), 0);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FALSE(previewModel->activeSelf());
    EXPECT_TRUE(stick->enabled());
    EXPECT_FALSE(brain->isMovementDisabled());
}

TEST_F(CostumeTest, ListIsHeldAtItsStartWhileThePopupOpens) {
    MakeController(0.1f);
    skinButton->onClick.Raise();
    // 7 frames are about 0.117 s, just past the 0.1 s delay.
    Frame(7);  // the blink is opaque: the popup shows
    ASSERT_EQ(popup->state, Popup::State::Showing);
    for (int i = 0; i < 20; ++i) {  // 0.33 s of the 0.4 s hold
        // The list is pushed away again before every frame, so the controller has to put it back
        // each time and not only once.
        content->SetAnchoredPosition({-50.0f, 0.0f});
        Frame();
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.0f) << i;
        EXPECT_FALSE(scroll->enabled()) << i;
    }
    // 26 frames since the popup was seen showing, about 0.43 s, so the 0.4 s hold is over and
    // scrolling is possible again.
    Frame(6);
    EXPECT_TRUE(scroll->enabled());
}

TEST_F(CostumeTest, BackFromTheShopCountsThePreviewedCostumeAsCurrent) {
    MakeController();
    Open();
    // The Alien is now only previewed; the player still wears the Chef.
    Click(ModelType::Alien);
    controller->OnBackFromShop();
    // The button states follow the preview: the Alien counts as the current one and cannot be
    // clicked, while the worn Chef can be chosen again.
    EXPECT_EQ(buttons[ModelType::Alien]->currentState, ModelChangeItemState::UnlockedDisabled);
    EXPECT_EQ(buttons[ModelType::Chef]->currentState, ModelChangeItemState::UnlockedAvailable);
    EXPECT_EQ(preview->currentModel, ModelType::Alien);
}

}  // namespace
}  // namespace staff_testing
