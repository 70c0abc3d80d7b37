/*
 * Gives the picture tests an engine, a renderer and helpers to build a scene, run it and probe the
 * result. A test creates cameras, shapes or UI boxes, calls Frame to advance the engine, then
 * Render to get a Picture, and reads it with At and the colour predicates. Projected links the two
 * sides by turning a world position into the pixel where it should appear.
 */
#pragma once
// Scenes built in code for the picture's tests: a camera, primitives and a screen canvas, and what
// a test asks of the rendered pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "tests/support/UiRects.h"

namespace viewtest {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 540;  // the window's size; the screen is 1080 x 1920
constexpr int kHeight = 960;

// The predicates accept a range of brightness in the wanted channel, so a shaded or partly faded
// colour still matches while a mixed one does not.
inline bool IsRed(Rgba8 p) { return p.r > 100 && p.g < 40 && p.b < 40; }
inline bool IsBlue(Rgba8 p) { return p.b > 100 && p.r < 40 && p.g < 40; }
inline bool IsGreen(Rgba8 p) { return p.g > 150 && p.r < 40 && p.b < 40; }
inline bool IsDark(Rgba8 p) { return p.r < 70 && p.g < 70 && p.b < 70; }

// Channels are turned into ints so a failure message shows them as numbers.
inline std::string Describe(Rgba8 p) {
    return engine::StrCat("(", int(p.r), ", ", int(p.g), ", ", int(p.b), ", ", int(p.a), ")");
}

// The engine is declared before the renderer, so it is built first and destroyed last.
struct ViewTest : ::testing::Test {
    Engine engine;
    FrameRenderer renderer;

    void Frame() { engine.Step(kFrame); }

    // A main camera at `position` looking along +z (60 degrees of view).
    Camera* MakeCamera(Vector3 position) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        return go->AddComponent<Camera>();
    }

    // Returns the renderer rather than the object, so a test can go on to change how the shape is
    // drawn.
    static MeshRenderer* Shape(PrimitiveShape shape, Vector3 position, Vector3 scale, Color colour) {
        GameObject* go = GameObject::Create("Shape");
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        go->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(shape);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->color = colour;
        return renderer;
    }

    static RectTransform* MakeCanvas(int order = 0) { return engine::testing::MakeOverlayCanvas("Canvas", order); }

    static RectTransform* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
        return engine::testing::CornerBox(name, parent, x, y, w, h);
    }

    // x and y place the box's lower left corner within its parent, with y running up.
    static Image* ImageBox(Transform* parent, float x, float y, float w, float h, Color colour) {
        Image* image = Box("Image", parent, x, y, w, h)->gameObject()->AddComponent<Image>();
        image->SetColor(colour);
        return image;
    }

    // Where a screen point (pixels, y up) lands in the picture (pixels, y down).
    static Vector2 ToPicture(Vector2 screen) {
        // On the 1080 x 1920 screen, (540, 480) becomes x = 270 and y = 960 - 240 = 720.
        return {screen.x * kWidth / Camera::screenWidth(), kHeight - screen.y * kHeight / Camera::screenHeight()};
    }
    static Vector2 Projected(const Camera& camera, Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return ToPicture({s.x, s.y});
    }
    // The casts drop the fraction, picking the pixel that contains the point. The point should lie
    // inside the picture: screen y = 0 maps to row 960, one past the last.
    static Rgba8 At(const Picture& picture, Vector2 point) {
        return picture.At(static_cast<int>(point.x), static_cast<int>(point.y));
    }

    // Draws the scene as it stands without advancing time, so call Frame first for changes that
    // need a step.
    Picture Render() { return renderer.Render(kWidth, kHeight); }
};

}  // namespace viewtest
