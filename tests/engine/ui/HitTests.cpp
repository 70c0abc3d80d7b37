/*
 * Checks which UI object a pointer reaches, and what then happens to clicks, selection and drags,
 * by sending simulated touches through the event system. Most tests build canvases and images,
 * attach a listener that writes events such as "cover.Click" to a shared journal, tap at a pixel,
 * and then read the journal or a click counter. Both pile up over the taps of one test, so a later
 * check counts earlier taps unless the journal is cleared in between. The last test builds its own
 * engine instead, to pin the order of input, events and Update within a frame.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

using namespace uitest;

namespace {

// A button with an image over it, both at (100, 100) to (300, 200).
struct CoveredButton : UiTest {
    // Members are initialised in the order they are declared, and each line here uses one above
    // it. The cover is also created after the button under the same canvas, which makes it the
    // later sibling and so puts it in front.
    RectTransform* canvas = MakeCanvas();
    Image* buttonImage = ImageBox("Button", canvas, 100, 100, 200, 100);
    Button* button = buttonImage->gameObject()->AddComponent<Button>();
    Image* cover = ImageBox("Cover", canvas, 50, 50, 400, 300);
    int clicks = 0;

    // Only the cover writes to the journal; the button is watched through the counter alone. An
    // empty journal therefore means that the cover heard nothing.
    CoveredButton() {
        button->onClick.Attach([this] { ++clicks; });
        Listen(cover, "cover");
    }
};

TEST_F(CoveredButton, ClickOnAButtonUnderABlockingImageReachesOnlyTheImage) {
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    // Comparing the whole journal fixes the order as well: the click follows the release, and Exit
    // comes last because a lifted finger is no longer over anything.
    EXPECT_EQ(journal, (Journal{"cover.Enter", "cover.Down", "cover.Up", "cover.Click", "cover.Exit"}));
}

TEST_F(CoveredButton, ImageWithRaycastTargetOffLetsTheClickThrough) {
    cover->SetRaycastTarget(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(CoveredButton, CanvasGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    // The holder is added to the canvas after the button, so the cover stays in front once it is
    // moved under it. Only the group can let the tap through.
    GameObject* holder = GameObject::CreateWith<RectTransform>("Holder", canvas);
    cover->transform()->SetParent(holder->transform(), true);
    auto* group = holder->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // A group further down that ignores its parents blocks again.
    auto* inner = cover->gameObject()->AddComponent<CanvasGroup>();
    // The holder's group still says not to block, but the inner group stops that setting from
    // reaching the cover. The count therefore stays at 1, the click from the first tap.
    inner->SetIgnoreParentGroups(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // A disabled group counts for nothing.
    inner->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

// Blocking goes by the image's rectangle and its raycast flag, not by its colour, so a fully
// transparent image can serve as an invisible shield.
TEST_F(CoveredButton, ClearImageStillBlocks) {
    cover->SetColor(Color::clear);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(CoveredButton, InactiveOrDisabledCoverLetsTheClickThrough) {
    cover->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    // The component is switched on again first, so that the second tap tests the inactive object
    // alone.
    cover->SetEnabled(true);
    cover->gameObject()->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(CoveredButton, NonInteractableButtonTakesTheHitButDoesNotClick) {
    Object::DestroyImmediate(cover->gameObject());
    Image* behind = ImageBox("Behind", canvas, 0, 0, 500, 500);
    // The image is created last and would otherwise lie in front of the button and take the taps
    // itself.
    behind->transform()->SetAsFirstSibling();
    Listen(behind, "behind");

    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(journal.empty()) << "the button is in front, so the image behind hears nothing";

    button->SetInteractable(true);
    // The group sits on the canvas, above the button. IsInteractable combines the button's own
    // flag with the groups over it, so it turns false although the button's flag is true.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CoveredButton, ReleaseOffTheButtonDoesNotClick) {
    Object::DestroyImmediate(cover->gameObject());
    // The swipe is about 778 pixels long (550 on each axis), so with a limit of 1000 no drag
    // begins. What denies the click is the release outside the button, not a drag taking over the
    // press.
    events->SetPixelDragThreshold(1000);
    Swipe({150, 150}, {700, 700});
    EXPECT_EQ(clicks, 0);
}

// Two canvases with a listening image at the same place; which one a tap reaches.
struct SortTest : UiTest {};

TEST_F(SortTest, HigherSortOrderWinsAcrossCanvases) {
    struct Case {
        int firstOrder, secondOrder;
        const char* winner;
    };
    const Case cases[] = {
        {5, 1, "first"},
        {1, 5, "second"},
        {3, 3, "second"},  // a tie goes to the later canvas
        {-2, -1, "second"},
    };
    for (const Case& c : cases) {
        journal.clear();
        RectTransform* first = MakeCanvas("First", c.firstOrder);
        RectTransform* second = MakeCanvas("Second", c.secondOrder);
        Listen(ImageBox("A", first, 0, 0, 300, 300), "first");
        Listen(ImageBox("B", second, 0, 0, 300, 300), "second");
        Tap({100, 100});
        EXPECT_EQ(CountOf(journal, std::string(c.winner) + ".Click"), 1) << c.firstOrder << " vs " << c.secondOrder;
        // Enter, Down, Up, Click and Exit of the winner make five; a sixth entry would mean that
        // the losing canvas heard something too.
        EXPECT_EQ(journal.size(), 5u);
        // Both canvases go before the next case, or the images of earlier rounds would still lie
        // under the tap and compete with the new pair.
        Object::DestroyImmediate(first->gameObject());
        Object::DestroyImmediate(second->gameObject());
    }
}

TEST_F(SortTest, NestedCanvasWithOverrideSortingIsItsOwnLayer) {
    RectTransform* low = MakeCanvas("Low", 0);
    RectTransform* high = MakeCanvas("High", 5);
    Listen(ImageBox("OnHigh", high, 0, 0, 300, 300), "high");
    GameObject* nested = GameObject::CreateWith<RectTransform>("Nested", low);
    auto* nestedRect = static_cast<RectTransform*>(nested->transform());
    nestedRect->SetAnchorMin(Vector2::zero);  // stretched over the whole canvas
    nestedRect->SetAnchorMax(Vector2::one);
    nestedRect->SetSizeDelta(Vector2::zero);
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    Listen(ImageBox("OnNested", nested->transform(), 0, 0, 300, 300), "nested");

    Tap({100, 100});
    EXPECT_EQ(CountOf(journal, "high.Click"), 1) << "without override the nested canvas sorts with its root";
    // Until now the nested canvas shared its root's order of 0 and lost to 5. With the override
    // its own 10 counts, and it passes the separate canvas although its root has not moved.
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(10);
    Tap({100, 100});
    EXPECT_EQ(CountOf(journal, "nested.Click"), 1);
    // A disabled canvas hides everything on it.
    nestedCanvas->SetEnabled(false);
    // High has to go as well, or its image would take the tap. Low stays enabled but has no image
    // outside the nested canvas, so nothing is left to hit.
    high->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
    journal.clear();
    Tap({100, 100});
    EXPECT_TRUE(journal.empty());
}

TEST_F(UiTest, RaycastAllReturnsEveryHitFrontToBackWithLayers) {
    RectTransform* back = MakeCanvas("Back", 0);
    RectTransform* front = MakeCanvas("Front", 1);
    Image* panel = ImageBox("Panel", back, 0, 0, 600, 600);
    Image* child = ImageBox("Child", panel->transform(), 10, 10, 200, 200);
    Image* sibling = ImageBox("Sibling", back, 50, 50, 100, 100);
    Image* top = ImageBox("Top", front, 0, 0, 1080, 1920);
    // This box starts at (700, 700), away from the probe at (60, 60), so it must be missing from
    // the four hits.
    ImageBox("Elsewhere", back, 700, 700, 50, 50);
    panel->gameObject()->SetLayer(5);
    child->gameObject()->SetLayer(5);
    sibling->gameObject()->SetLayer(0);
    top->gameObject()->SetLayer(8);

    PointerEventData data(events);
    data.position = {60, 60};
    std::vector<RaycastResult> hits;
    events->RaycastAll(data, hits);
    // The assertion ends the test on a wrong count, before the lines below index four results.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].gameObject.Get(), top->gameObject());
    EXPECT_EQ(hits[1].gameObject.Get(), sibling->gameObject()) << "a later sibling is in front";
    EXPECT_EQ(hits[2].gameObject.Get(), child->gameObject()) << "a child is in front of its parent";
    EXPECT_EQ(hits[3].gameObject.Get(), panel->gameObject());
    // These are the layers set above, in hit order: top, sibling, child, panel. Each result's
    // index must equal its place in the sorted list.
    const int layers[] = {8, 0, 5, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hits[static_cast<size_t>(i)].gameObject->layer(), layers[i]);
        EXPECT_EQ(hits[static_cast<size_t>(i)].index, i);
    }
    EXPECT_EQ(hits[0].sortingOrder, 1);
    EXPECT_EQ(hits[3].sortingOrder, 0);

    data.position = {2000, 60};
    events->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty()) << "off screen; the results are cleared first";
}

TEST_F(UiTest, IsPointerOverGameObjectOverATargetAndOverEmptyScreen) {
    RectTransform* canvas = MakeCanvas();
    Image* image = ImageBox("Image", canvas, 100, 100, 100, 100);
    EXPECT_FALSE(events->IsPointerOverGameObject());

    device.TouchDown(1, {150, 150});
    device.TouchDown(2, {900, 900});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    // Pointers are numbered from 0 here, whatever id the device gave the touch: device touch 1 is
    // finger 0 and touch 2 is finger 1.
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_FALSE(events->IsPointerOverGameObject(1)) << "finger 1 is over empty screen";
    EXPECT_FALSE(events->IsPointerOverGameObject(7)) << "no such finger";
    // What changes in the frame is seen at once.
    image->SetRaycastTarget(false);
    // No frame runs between the change and this question, so the answer can't come from a hit
    // stored during the last frame.
    EXPECT_FALSE(events->IsPointerOverGameObject());

    device.TouchUp(1, {150, 150});
    device.TouchUp(2, {900, 900});
    // The first frame carries the releases; the second is one in which no finger is left.
    Frame();
    Frame();
    image->SetRaycastTarget(true);
    EXPECT_FALSE(events->IsPointerOverGameObject()) << "no finger down";
    device.SetMousePresent(true);
    device.SetMousePosition({120, 120});
    Frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(UiTest, TurnedImageIsHitInsideItsOwnShape) {
    RectTransform* canvas = MakeCanvas();
    Image* diamond = ImageBox("Diamond", canvas, 400, 400, 200, 200);
    RectTransform* rect = diamond->rectTransform();
    rect->SetPivot({0.5f, 0.5f});  // turn about the centre, at (500, 500)
    // With the pivot in the middle, this position places the centre, so the rotation that follows
    // leaves the square centred at (500, 500).
    rect->SetAnchoredPosition({500, 500});
    rect->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    Listen(diamond, "diamond");
    Tap({500, 500});
    // After a turn of 45 degrees a point is inside while its x and y distances from the centre add
    // up to at most 141. Here they add up to 180, and for the next tap to 130.
    Tap({590, 590});  // inside the square's bounds, outside the turned square
    Tap({500, 630});  // outside the bounds, inside the turned square (reaches 141 up)
    EXPECT_EQ(CountOf(journal, "diamond.Click"), 2);
}

TEST_F(UiTest, ScaledCanvasHitsWhereTheScaledRectangleIs) {
    Screen::SetResolution(540, 960);
    RectTransform* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Both screen sides are half the reference (540 / 1080 and 960 / 1920), so the scale is 0.5
    // however width and height are weighed. The canvas keeps its size of 1080 x 1920 units, while
    // a box of 200 x 100 units covers 100 x 50 pixels.
    scaler->SetReferenceResolution({1080, 1920});
    Image* image = ImageBox("Image", canvas, 100, 100, 200, 100);
    EXPECT_FLOAT_EQ(canvas->gameObject()->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rect().size(), Vector2(1080, 1920));
    EXPECT_EQ(image->rectTransform()->GetScreenRect(), Rect(50, 50, 100, 50));
    Listen(image, "image");
    Tap({60, 60});
    Tap({160, 60});  // inside in canvas units, outside on the screen
    EXPECT_EQ(CountOf(journal, "image.Click"), 1);
}

TEST_F(UiTest, WorldSpaceCanvasIsHitThroughTheCamera) {
    GameObject* cameraObject = GameObject::Create("Camera");
    // The canvas is not handed a camera in this test; the tag marks this one as the main camera.
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetOrthographic(true);  // 5 units up from the centre

    RectTransform* canvas = MakeCanvas("World");
    canvas->gameObject()->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetSizeDelta({200, 200});
    canvas->SetLocalScale({0.01f, 0.01f, 0.01f});  // 2 x 2 units round the origin
    canvas->SetPosition(Vector3::zero);
    Image* image = ImageBox("Bubble", canvas, 0, 0, 200, 200);
    Listen(image, "bubble");

    // 1920 pixels span 10 units: the 2-unit square reaches 192 pixels out from the centre.
    Tap({540, 960});
    // 185 pixels is inside the reach of 192 on both axes, close to a corner; the next tap, at 200,
    // is just past the right edge. Two clicks in total therefore pin the size as well as the
    // place.
    Tap({540 + 185, 960 - 185});
    Tap({540 + 200, 960});
    EXPECT_EQ(CountOf(journal, "bubble.Click"), 2);

    cameraObject->GetComponent<Camera>()->SetEnabled(false);
    journal.clear();
    Tap({540, 960});
    EXPECT_TRUE(journal.empty()) << "no camera, no hits";
}

TEST_F(UiTest, PressSelectsAndBackgroundPressClearsTheSelection) {
    RectTransform* canvas = MakeCanvas();
    Image* face = ImageBox("Button", canvas, 100, 100, 200, 100);
    face->gameObject()->AddComponent<Button>();
    ImageBox("Picture", canvas, 500, 500, 100, 100);

    Tap({150, 150});
    EXPECT_EQ(events->currentSelectedGameObject(), face->gameObject());
    // This point lies on neither the button nor the picture, so the press falls on the background.
    Tap({900, 1500});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    auto* module = events->gameObject()->AddComponent<PointerInputModule>();
    module->SetDeselectOnBackgroundClick(false);
    Tap({150, 150});
    Tap({900, 1500});
    EXPECT_EQ(events->currentSelectedGameObject(), face->gameObject()) << "the background keeps it";
    // The picture has an Image but no Button, so it is hit without being selectable. The setting
    // covers only presses that hit nothing, and this one still clears the selection.
    Tap({550, 550});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a press on something else still clears it";
}

TEST_F(UiTest, DragBeginsPastTheThresholdAndTakesThePressAwayFromTheButton) {
    RectTransform* canvas = MakeCanvas();
    Image* area = ImageBox("Area", canvas, 0, 0, 1000, 1000);
    Listen(area, "area");
    Image* face = ImageBox("Button", area->transform(), 100, 100, 200, 100);
    auto* button = face->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Attach([&] { ++clicks; });

    device.TouchDown(1, {150, 150});
    Frame();
    device.TouchMove(1, {155, 150});  // under the 10 pixel threshold
    Frame();
    EXPECT_EQ(CountOf(journal, "area.BeginDrag"), 0);
    device.TouchMove(1, {190, 150});
    // The finger is now 40 pixels from where it went down. This one frame brings both BeginDrag
    // and the first Drag; the next move brings the second Drag.
    Frame();
    device.TouchMove(1, {400, 150});
    Frame();
    device.TouchUp(1, {400, 150});
    Frame();
    EXPECT_EQ(clicks, 0);
    // The area hears Enter because the pointer is over its child, but no Down, Up or Click, since
    // the press belonged to the button. The drag passes to the area, the button's parent. The
    // finger lifts while still over the area, so Exit comes from the lift and not from leaving.
    EXPECT_EQ(journal,
              (Journal{"area.Enter", "area.BeginDrag", "area.Drag", "area.Drag", "area.EndDrag", "area.Exit"}));
}

// Behaviours' Update sees the pointer events of the same frame: the event system runs first.
struct SeesClick : Behaviour {
    // Both pointers must be set before the first step of the engine, because Update follows them
    // without a check. The targets must outlive the component.
    const int* clicks = nullptr;
    std::vector<int>* seen = nullptr;
    void Update() override { seen->push_back(*clicks); }
};

// A canvas remembers what lies above it: every change of the hierarchy must reach that memory.
TEST_F(UiTest, ACanvasRootAndVisibilityFollowReparentingNewCanvasesAndDisabledAncestors) {
    RectTransform* outer = MakeCanvas("Outer", 0);
    RectTransform* inner = MakeCanvas("Inner", 5);
    Canvas* outerCanvas = outer->gameObject()->GetComponent<Canvas>();
    Canvas* innerCanvas = inner->gameObject()->GetComponent<Canvas>();
    Listen(ImageBox("Front", inner, 100, 100, 200, 100), "front");
    Listen(ImageBox("Back", outer, 100, 100, 200, 100), "back");
    Frame();
    EXPECT_TRUE(innerCanvas->isRootCanvas());
    EXPECT_TRUE(innerCanvas->shown());

    // No frame runs between the changes and the checks from here on, so each query must already
    // reflect the new hierarchy.
    inner->SetParent(outer, true);
    EXPECT_EQ(innerCanvas->rootCanvas(), outerCanvas);
    EXPECT_FALSE(innerCanvas->isRootCanvas());
    EXPECT_EQ(innerCanvas->sortingOrder(), 0);  // a nested canvas takes its root's order

    outerCanvas->SetEnabled(false);
    EXPECT_FALSE(innerCanvas->shown());
    outerCanvas->SetEnabled(true);
    EXPECT_TRUE(innerCanvas->shown());

    // A canvas added above both becomes the root of each.
    GameObject* top = GameObject::CreateWith<RectTransform>("Top");
    outer->SetParent(top->transform(), true);
    // The new parent has no Canvas yet, so being moved under it changes no root. Only adding the
    // component does.
    EXPECT_EQ(innerCanvas->rootCanvas(), outerCanvas);
    auto* topCanvas = top->AddComponent<Canvas>();
    EXPECT_EQ(innerCanvas->rootCanvas(), topCanvas);
    EXPECT_EQ(outerCanvas->rootCanvas(), topCanvas);

    // Taken out again, the inner canvas sorts on its own and is hit first.
    inner->SetParent(nullptr, true);
    EXPECT_TRUE(innerCanvas->isRootCanvas());
    // Only the component is destroyed. The outer canvas stays a child of the object and becomes a
    // root again because no canvas is left above it.
    Object::DestroyImmediate(top->GetComponent<Canvas>());
    EXPECT_TRUE(outerCanvas->isRootCanvas());
    // The two images overlap exactly. The inner canvas is a root again and uses its own order of 5
    // against 0, so its image wins.
    Tap({150, 150});
    EXPECT_EQ(CountOf(journal, "front.Click"), 1);
    EXPECT_EQ(CountOf(journal, "back.Click"), 0);
}

TEST(UiFrameOrder, PointerEventsComeAfterTheInputSnapshotAndBeforeUpdate) {
    std::vector<int> seen;
    int clicks = 0;
    // Declared after the list and the counter, the engine is destroyed before them, so the
    // callback and the watcher never outlive what they point to.
    Engine engine;
    // The event system first: the input system must still snapshot before it runs.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* face = GameObject::CreateWith<RectTransform>("Button", canvas->transform());
    face->AddComponent<Image>();
    face->AddComponent<Button>()->onClick.Attach([&] { ++clicks; });
    auto* watcher = GameObject::Create("Watcher")->AddComponent<SeesClick>();
    watcher->clicks = &clicks;
    watcher->seen = &seen;

    InputDevice& device = engine.GetSubsystem<InputSystem>().device();
    device.TouchDown(1, {540, 960});  // the button is 100 x 100 round the centre
    engine.Step(kFrame);
    device.TouchUp(1, {540, 960});
    engine.Step(kFrame);
    // One entry for each step: 0 after the press and 1 after the release. If Update ran before the
    // pointer events, the second entry would still be 0.
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

}  // namespace
