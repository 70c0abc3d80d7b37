#pragma once
// The screen in pixels (1080 x 1920 portrait by default, as on a phone). Tests and the window set it;
// the interface and the cameras read the same value.
namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
};

class Screen {
public:
    static int width();
    static int height();
    // Both sides must be positive; otherwise the call is logged and the old size stays.
    static void SetResolution(int width, int height);
    // The display's own size; the same as the screen here.
    static Resolution currentResolution() { return {width(), height()}; }
};

}  // namespace engine
