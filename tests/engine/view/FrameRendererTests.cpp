/*
 * Renders scenes to a Picture and judges the result by its pixels. The fixtures build a small
 * scene, step the engine so that changes take hold, render, and look up pixels at places worked
 * out from the camera's projection or from screen coordinates. Colours on shapes are mostly tested
 * by kind, such as red or blue, since light shades them; exact equality is kept for the clear
 * colour and for pictures that must match. Picture rows count from the top while screen y counts
 * from the bottom, so canvas places go through ToPicture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/rendering/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/view/PngFile.h"
#include "tests/engine/view/ViewFixture.h"
#include "tests/support/TempFolder.h"

using namespace viewtest;

namespace {

// The cube reaches from x = -0.1 to 0.9 and stands nearer to the camera, so it hides the sphere's
// centre, while the larger sphere shows to its left.
const Vector3 kCubeAt{0.4f, 0.0f, 0.0f};
const Vector3 kSphereAt{0.0f, 0.0f, 2.0f};
// The button's rectangle in screen pixels (lower left and size).
constexpr float kButtonX = 340, kButtonY = 200, kButtonW = 400, kButtonH = 160;

// A red cube in front of a larger blue sphere, and a green button holding a black text.
struct FixtureScene : ViewTest {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f});
    MeshRenderer* cube = nullptr;
    MeshRenderer* sphere = nullptr;

    // The label is a child of the button's face, so its (0, 0) is the face's lower left corner.
    // The closing Frame takes the finished scene through one engine step before a test renders it.
    FixtureScene() {
        cube = Shape(PrimitiveShape::Cube, kCubeAt, Vector3::one, Color::red);
        sphere = Shape(PrimitiveShape::Sphere, kSphereAt, Vector3(3, 3, 3), Color::blue);
        RectTransform* canvas = MakeCanvas();
        Image* face = ImageBox(canvas, kButtonX, kButtonY, kButtonW, kButtonH, Color::green);
        face->gameObject()->AddComponent<Button>();
        RectTransform* label = Box("Label", face->rectTransform(), 0, 0, kButtonW, kButtonH);
        auto* text = label->gameObject()->AddComponent<TextMeshProUGUI>();
        text->SetText("PLAY");
        text->SetFontSize(90);
        text->SetAlignment(TextAlignmentOptions::Center);
        text->SetColor(Color::black);
        Frame();
    }
};

TEST_F(FixtureScene, DrawsTheWorldAndTheCanvasAsThePlayerSeesIt) {
    Picture picture = Render();
    ASSERT_EQ(picture.width(), kWidth);
    ASSERT_EQ(picture.height(), kHeight);

    Rgba8 atCube = At(picture, Projected(*camera, kCubeAt));
    EXPECT_TRUE(IsRed(atCube)) << Describe(atCube);
    // The sphere's centre lies behind the cube; its left part is in the open.
    Rgba8 behindCube = At(picture, Projected(*camera, kSphereAt));
    EXPECT_TRUE(IsRed(behindCube)) << "the cube covers the sphere there: " << Describe(behindCube);
    // This point is inside the sphere, whose radius is 1.5, and well left of the cube's edge at x
    // = -0.1.
    Rgba8 onSphere = At(picture, Projected(*camera, kSphereAt + Vector3(-1.0f, 0.3f, -0.8f)));
    EXPECT_TRUE(IsBlue(onSphere)) << Describe(onSphere);

    Rgba8 onButton = At(picture, ToPicture({kButtonX + 12, kButtonY + 12}));
    EXPECT_TRUE(IsGreen(onButton)) << Describe(onButton);
    // The top edge has the larger y on screen but the smaller row in the picture, so the loop runs
    // from the top left to the bottom right.
    Vector2 topLeft = ToPicture({kButtonX, kButtonY + kButtonH}),
            bottomRight = ToPicture({kButtonX + kButtonW, kButtonY});
    int dark = 0;
    for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y)
        for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x)
            dark += IsDark(picture.At(x, y));
    EXPECT_GT(dark, 100) << "the label's letters";
    Rgba8 justOutside = At(picture, ToPicture({kButtonX - 6, kButtonY + 12}));
    EXPECT_FALSE(IsGreen(justOutside)) << Describe(justOutside);

    EXPECT_EQ(picture.At(3, 3), Picture::ToRgba8(FrameRenderer::kClearColor)) << Describe(picture.At(3, 3));
    EXPECT_EQ(picture.At(kWidth - 3, 3), Picture::ToRgba8(FrameRenderer::kClearColor));
}

TEST_F(FixtureScene, AMovedCameraMovesTheCubeAsTheProjectionSays) {
    // Returns the mean position of the red pixels, with 0.5 added to take each pixel at its
    // centre, or (-1, -1) when none is red.
    auto redCentre = [](const Picture& picture) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (IsRed(picture.At(x, y))) sx += x + 0.5, sy += y + 0.5, ++n;
        return n ? Vector2(static_cast<float>(sx / n), static_cast<float>(sy / n)) : Vector2(-1, -1);
    };
    Vector2 before = redCentre(Render());
    EXPECT_NEAR(before.x, Projected(*camera, kCubeAt).x, 2.0f);

    camera->transform()->SetPosition({1.5f, -1.0f, -8.0f});
    Frame();
    Picture moved = Render();
    Vector2 expected = Projected(*camera, kCubeAt);
    Vector2 after = redCentre(moved);
    EXPECT_TRUE(IsRed(At(moved, expected))) << Describe(At(moved, expected));
    // The camera went right and down and came closer: the cube goes left and up, and grows.
    EXPECT_LT(after.x, before.x - 20);
    EXPECT_LT(after.y, before.y - 20);
    // Wider than the 2 pixels above: seen closer and from the side, the middle of the visible area
    // no longer falls exactly on the projected centre.
    EXPECT_NEAR(after.x, expected.x, 4.0f);
    EXPECT_NEAR(after.y, expected.y, 4.0f);
}

TEST_F(FixtureScene, WritesAPngThatReadsBackAsTheSamePixels) {
    engine::testing::TempFolder folder;
    std::string path = (folder.path() / "frame.png").string();
    Picture picture = Render();
    ASSERT_TRUE(PngFile::Write(picture, path));
    Picture back;
    ASSERT_TRUE(PngFile::Read(path, back));
    EXPECT_EQ(back.width(), kWidth);
    EXPECT_EQ(back.height(), kHeight);
    EXPECT_TRUE(back.pixels() == picture.pixels());

    LogCapture log;
    // Writing does not create a missing folder; it fails. A failed read leaves the picture empty
    // even though `back` still held the earlier frame, and the two failures together log two
    // errors.
    EXPECT_FALSE(PngFile::Write(picture, (folder.path() / "missing" / "frame.png").string()));
    EXPECT_FALSE(PngFile::Read((folder.path() / "nothing.png").string(), back));
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
}

// Two scenes that differ only in the order their objects were made.
struct DrawOrder : ::testing::Test {
    // Each call builds its scene from nothing and takes it down on return, so the two pictures
    // compared share no objects.
    static Picture Build(bool cubeFirst, Vector3 cubeAt, Vector3 cubeScale, Vector3 sphereAt, Vector3 sphereScale) {
        struct Scene : ViewTest {
            // A gtest fixture is abstract until TestBody is defined; the empty one lets it be used
            // as a plain object.
            void TestBody() override {}
        } scene;
        scene.MakeCamera({0.0f, 1.0f, -8.0f})->transform()->SetEulerAngles({8.0f, 0.0f, 0.0f});
        // Creation is wrapped in lambdas so that the order can be chosen below, where the comma
        // operator runs them from left to right.
        auto cube = [&] {
            ViewTest::Shape(PrimitiveShape::Cube, cubeAt, cubeScale, Color::red)
                ->transform()
                ->SetEulerAngles({0, 35, 20});
        };
        auto sphere = [&] { ViewTest::Shape(PrimitiveShape::Sphere, sphereAt, sphereScale, Color::blue); };
        // A floor far larger than the view, reaching behind the camera: cut at the near plane.
        auto floor = [&] {
            ViewTest::Shape(PrimitiveShape::Quad, {0, -1, 0}, {200, 200, 1}, Color::green)
                ->transform()
                ->SetEulerAngles({90, 0, 0});
        };
        if (cubeFirst)
            cube(), sphere(), floor();
        else
            floor(), sphere(), cube();
        scene.Frame();
        return scene.Render();
    }
    static int Count(const Picture& picture, bool (*is)(Rgba8)) {
        int n = 0;
        for (Rgba8 p : picture.pixels()) n += is(p);
        return n;
    }
};

TEST_F(DrawOrder, GivesTheSamePixelsEitherWayRound) {
    struct Case {
        const char* what;
        Vector3 cubeAt, cubeScale, sphereAt, sphereScale;
    };
    // In the second row neither shape is wholly in front, so sorting whole objects could not give
    // a right picture: nearness has to be settled pixel by pixel.
    const Case cases[] = {
        {"apart, one behind the other", {0.3f, 0, -1}, {1, 1, 1}, {0, 0, 2}, {3, 3, 3}},
        {"cutting through each other", {0, 0, 0}, {2, 2, 2}, {0.9f, 0.3f, -0.4f}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        Picture a = Build(true, c.cubeAt, c.cubeScale, c.sphereAt, c.sphereScale);
        Picture b = Build(false, c.cubeAt, c.cubeScale, c.sphereAt, c.sphereScale);
        EXPECT_TRUE(a.pixels() == b.pixels()) << c.what;
        // Two empty pictures would be equal too, so each shape must really cover some area.
        EXPECT_GT(Count(a, IsRed), 500) << c.what;
        EXPECT_GT(Count(a, IsBlue), 500) << c.what;
        EXPECT_GT(Count(a, [](Rgba8 p) { return p.g > 100 && p.r < 40 && p.b < 40; }), 100000) << c.what;
        EXPECT_EQ(a.At(3, 3), Picture::ToRgba8(FrameRenderer::kClearColor)) << "the sky above the floor";
    }
}

struct CanvasPicture : ViewTest {
    RectTransform* canvas = MakeCanvas();
};

TEST_F(CanvasPicture, FilledImagesShowTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        bool clockwise;
        Vector2 inside, outside;  // in the rectangle's unit square
    };
    // Horizontal origin 0 fills from the left and 1 from the right; vertical origin 1 fills from
    // the top. Radial90 from origin 0 turns about the lower left corner, starting at the left
    // edge, so at one half it covers the part above the diagonal: (0.3, 0.8) is in and (0.8, 0.3)
    // is out.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, true, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {Image::FillMethod::Horizontal, 1, true, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {Image::FillMethod::Vertical, 1, true, {0.5f, 0.8f}, {0.5f, 0.2f}},
        // A quarter from the bottom, turning clockwise, then the other way.
        {Image::FillMethod::Radial360, 0, true, {0.2f, 0.3f}, {0.8f, 0.3f}},
        {Image::FillMethod::Radial360, 0, false, {0.8f, 0.3f}, {0.2f, 0.3f}},
        {Image::FillMethod::Radial180, 0, true, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {Image::FillMethod::Radial90, 0, true, {0.3f, 0.8f}, {0.8f, 0.3f}},
    };
    Image* image = ImageBox(canvas, 100, 100, 800, 800, Color::green);
    image->SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        // A quarter of the full circle, starting at the bottom, is the lower left part when
        // clockwise and the lower right part when not.
        image->SetFillAmount(c.method == Image::FillMethod::Radial360 ? 0.25f : 0.5f);
        Picture picture = Render();
        auto at = [&](Vector2 uv) { return At(picture, ToPicture({100 + 800 * uv.x, 100 + 800 * uv.y})); };
        std::string what =
            "method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin);
        EXPECT_TRUE(IsGreen(at(c.inside))) << what;
        EXPECT_FALSE(IsGreen(at(c.outside))) << what;
    }
    image->SetFillAmount(0.0f);
    EXPECT_FALSE(IsGreen(At(Render(), ToPicture({500, 500})))) << "nothing left to show";
}

TEST_F(CanvasPicture, GroupAlphaBlendsAndHiddenCanvasesDrawNothing) {
    Image* image = ImageBox(canvas, 0, 0, 1080, 1920, Color::white);
    CanvasGroup* group = image->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Frame();
    Rgba8 clear = Picture::ToRgba8(FrameRenderer::kClearColor);
    Rgba8 half = Render().At(10, 10);
    // Half white and half clear colour, give or take 2 for rounding.
    EXPECT_NEAR(half.r, (clear.r + 255) / 2.0, 2.0) << Describe(half);
    EXPECT_NEAR(half.b, (clear.b + 255) / 2.0, 2.0) << Describe(half);

    canvas->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Render().At(10, 10), clear);
}

TEST_F(CanvasPicture, AHigherSortingOrderIsOnTopWhicheverWasMadeFirst) {
    RectTransform* front = MakeCanvas(5);
    ImageBox(front, 0, 0, 500, 500, Color::green);
    ImageBox(canvas, 0, 0, 500, 500, Color::red);
    Frame();
    EXPECT_TRUE(IsGreen(At(Render(), ToPicture({250, 250}))));
    // Nothing is made anew: lowering the order alone puts the green canvas behind the red one.
    front->gameObject()->GetComponent<Canvas>()->SetSortingOrder(-1);
    Frame();
    EXPECT_TRUE(IsRed(At(Render(), ToPicture({250, 250}))));
}

TEST(TextWithoutAFont, SkipsTheTextsAfterOneErrorLine) {
    LogCapture log;
    Engine engine;
    FrameRenderer renderer({"/nonexistent/font.ttf"});
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    auto* text = GameObject::CreateWith<RectTransform>("Label", canvas->transform())->AddComponent<TextMeshProUGUI>();
    text->SetText("HELLO");
    text->SetColor(Color::black);
    engine.Step(kFrame);
    Picture first = renderer.Render(kWidth, kHeight);
    // The second render shows that the error is logged once and not in every frame.
    renderer.Render(kWidth, kHeight);
    EXPECT_EQ(log.Count("no font file found", LogLevel::Error), 1);
    for (Rgba8 p : first.pixels()) ASSERT_EQ(p, Picture::ToRgba8(FrameRenderer::kClearColor));
}

}  // namespace

namespace {

// A white cube faced head-on: its front face is brightest when the light shines straight at it.
struct LitCube : ViewTest {
    Camera* camera = MakeCamera({0.0f, 0.0f, -10.0f});
    MeshRenderer* cube = Shape(PrimitiveShape::Cube, Vector3::zero, Vector3(2, 2, 2), Color::white);

    // Steps a frame so that a change to the lights is seen, then sums the three channels at the
    // middle of the front face, giving 0 to 765. The cube is white, so the sum follows the light.
    int FrontBrightness() {
        Frame();
        Rgba8 front = At(Render(), Projected(*camera, Vector3::zero));
        return front.r + front.g + front.b;
    }
};

TEST_F(LitCube, ADirectionalLightReplacesTheDefaultSunAndOthersDoNot) {
    // Measured with no Light in the scene, so this is the default sun, the mark that later
    // readings are compared with.
    const int bySun = FrontBrightness();
    auto* lamp = GameObject::Create("Sun")->AddComponent<Light>();
    lamp->type = LightType::Point;
    EXPECT_EQ(FrontBrightness(), bySun) << "only a directional light counts";

    lamp->type = LightType::Directional;  // its forward is +z: straight onto the front face
    const int headOn = FrontBrightness();
    EXPECT_GT(headOn, bySun);
    lamp->transform()->SetRotation(Quaternion::Euler(0, 180, 0));  // from behind: the face is unlit
    EXPECT_LT(FrontBrightness(), bySun);
    lamp->SetEnabled(false);
    // A disabled light no longer counts, and the default sun is back with the very same value.
    EXPECT_EQ(FrontBrightness(), bySun);
}

// The light kept from one frame to the next gives way when it goes, and a later one is found.
TEST_F(LitCube, TheKeptLightGivesWayWhenItGoesAndALaterOneIsFound) {
    const int bySun = FrontBrightness();
    // The type is left as created, which already acts as directional: the reading rises.
    auto* first = GameObject::Create("First")->AddComponent<Light>();
    const int headOn = FrontBrightness();
    ASSERT_GT(headOn, bySun);
    auto* behind = GameObject::Create("Behind")->AddComponent<Light>();
    behind->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(FrontBrightness(), headOn) << "the first light stays the one";
    // The kept light is destroyed while it is in use; the next reading must come from the other
    // one, which shines on the back and leaves the front face darker than the sun does.
    GameObject::Destroy(first->gameObject());
    EXPECT_LT(FrontBrightness(), bySun) << "the later light takes over";
    // Switching off the light's object counts like disabling the light, and switching it on again
    // lets it be found once more.
    behind->gameObject()->SetActive(false);
    EXPECT_EQ(FrontBrightness(), bySun);
    behind->gameObject()->SetActive(true);
    EXPECT_LT(FrontBrightness(), bySun);
}

}  // namespace
