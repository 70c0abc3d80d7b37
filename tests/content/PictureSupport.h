#pragma once
// Reading the off-screen picture: where an interface rectangle lands in it, and its pixels.
#include <functional>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/view/Picture.h"

namespace content_testing {

// A rectangle of the screen in picture pixels (the picture's rows run from the top).
struct PictureBox {
    int left, top, right, bottom;
};

inline PictureBox BoxOf(const engine::RectTransform& rect, const engine::Picture& picture) {
    engine::Vector2 corners[4];
    EXPECT_TRUE(engine::RectTransformUtility::ScreenCorners(rect, corners));
    const float sx = static_cast<float>(picture.width()) / static_cast<float>(engine::Camera::screenWidth());
    const float sy = static_cast<float>(picture.height()) / static_cast<float>(engine::Camera::screenHeight());
    const float screenHeight = static_cast<float>(engine::Camera::screenHeight());
    return PictureBox{static_cast<int>(corners[0].x * sx), static_cast<int>((screenHeight - corners[1].y) * sy),
                      static_cast<int>(corners[2].x * sx), static_cast<int>((screenHeight - corners[0].y) * sy)};
}

inline PictureBox BoxOf(const engine::Component& c, const engine::Picture& picture) {
    return BoxOf(*static_cast<const engine::RectTransform*>(c.transform()), picture);
}

// Pixels of the box that pass the test.
inline int CountIn(const engine::Picture& picture, const PictureBox& box,
                   const std::function<bool(engine::Rgba8)>& test) {
    int n = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) n += test(picture.At(x, y)) ? 1 : 0;
    return n;
}

inline int Bright(const engine::Picture& picture, const PictureBox& box) {
    return CountIn(picture, box, [](engine::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; });
}

}  // namespace content_testing
