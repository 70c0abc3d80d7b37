#pragma once
// The game in a desktop window: the running frames shown as on a phone held upright, played with
// the mouse and keys, at 60 frames a second until closed.
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace App {

// The window's size: a phone's 9:16 screen at half its pixels.
inline constexpr int kWindowWidth = 540;
inline constexpr int kWindowHeight = 960;

struct WindowedRun {
    long frames = -1;                     // -1: until closed
    std::string screenshot;               // when set, the last frame is written there as a PNG
    std::function<bool()> stopRequested;  // polled once a frame (a signal arrived)
};

// 0 after a normal close; 1, with one line on stderr, when there is no display to open it on.
int RunWindowed(engine::Engine& engine, const WindowedRun& run);

// The current frame at the window's size as a PNG; false (logged) when it cannot be written.
bool WriteScreenshot(const std::string& path);

}  // namespace App
