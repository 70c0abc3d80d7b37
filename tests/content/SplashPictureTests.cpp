// The splash as a player sees it, through the view's off-screen picture.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "game/shell/startup/Splash.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;

namespace {

TEST(SplashPicture, TheBarShowsItsFillAmountAtFrameSixty) {
    engine::testing::TempFolder folder;
    engine::testing::LoopbackHttpServer server;
    WriteInstall(folder, server);
    // A hard update holds the game on the splash, so the bar is still there at frame 60.
    server.Push(engine::testing::LoopbackHttpServer::Status(200, HardUpdate()));
    Boot boot(folder);
    boot.Run(60);
    auto* splash = engine::FindObjectOfType<Game::Scripts::Splash>();
    ASSERT_NE(splash, nullptr);
    engine::Image* bar = splash->progressImage.Get();
    ASSERT_NE(bar, nullptr);
    const float fill = bar->fillAmount();
    ASSERT_GT(fill, 0.1f);
    ASSERT_LT(fill, 0.95f);

    constexpr int kWidth = 540, kHeight = 960;  // half the screen
    engine::FrameRenderer renderer;
    engine::Picture picture = renderer.Render(kWidth, kHeight);
    ASSERT_EQ(picture.width(), kWidth);

    // The bar spans 15 % to 85 % of the width and 10 % to 13 % of the height from the bottom.
    const int left = static_cast<int>(std::lround(0.15 * kWidth));
    const int right = static_cast<int>(std::lround(0.85 * kWidth));
    const int row = static_cast<int>(std::lround((1.0 - 0.115) * kHeight));
    const int boundary = left + static_cast<int>(std::lround(fill * (right - left)));
    const engine::Rgba8 fillColour = engine::Picture::ToRgba8(bar->color());
    const engine::Rgba8 back = engine::Picture::ToRgba8(engine::Color(0.25f, 0.12f, 0.05f, 1.0f));
    int wrong = 0;
    for (int x = left + 1; x < right - 1; ++x) {
        if (std::abs(x - boundary) <= 1) continue;
        const engine::Rgba8 expected = x < boundary ? fillColour : back;
        if (!(picture.At(x, row) == expected)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "fill " << fill << ", boundary column " << boundary;
}

}  // namespace
