// Skipping what the camera cannot see: a shape whose centre is off the view but which reaches into
// it is still drawn, by either kind of camera.
#include <cmath>

#include "engine/core/Mathf.h"
#include "tests/engine/view/ViewFixture.h"

namespace viewtest {
namespace {

struct Culling : ViewTest {
    static int Count(const Picture& picture, bool (*is)(Rgba8)) {
        int n = 0;
        for (Rgba8 p : picture.pixels()) n += is(p);
        return n;
    }
    void Check(bool ortho) {
        Camera* camera = MakeCamera({0, 0, -10});
        camera->SetOrthographic(ortho);
        camera->SetOrthographicSize(5.0f);
        // The view's right edge at the cube's depth: 5 * aspect (ortho) or 10 tan(30) * aspect.
        const float edge =
            ortho ? 5.0f * camera->aspect() : 10.0f * std::tan(30.0f * Mathf::Deg2Rad) * camera->aspect();
        Shape(PrimitiveShape::Cube, {edge + 1.5f, 0, 0}, {4, 4, 4}, Color::red);    // centre outside, left side in
        Shape(PrimitiveShape::Cube, {edge + 30.0f, 0, 0}, {4, 4, 4}, Color::blue);  // wholly outside
        Shape(PrimitiveShape::Cube, {0, 0, -20}, {4, 4, 4}, Color::blue);           // behind the camera
        Frame();
        const Picture picture = Render();
        EXPECT_GT(Count(picture, IsRed), 1000) << (ortho ? "orthographic" : "perspective");
        EXPECT_EQ(Count(picture, IsBlue), 0) << (ortho ? "orthographic" : "perspective");
    }
};

TEST_F(Culling, AShapeReachingIntoAPerspectiveViewFromOutsideIsStillDrawn) { Check(false); }
TEST_F(Culling, AShapeReachingIntoAnOrthographicViewFromOutsideIsStillDrawn) { Check(true); }

}  // namespace
}  // namespace viewtest
