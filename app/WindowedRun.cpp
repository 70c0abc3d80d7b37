/*
 * Drives the engine from a desktop window until a stop is asked for or the frame count runs out.
 * Each pass polls events into the input translator, steps the engine by a fixed 1/60 s, draws into
 * a picture of the translator's letterbox size and presents it. The pass then sleeps until a
 * running deadline. The engine is left running on return, so the caller shuts it down.
 */
#include "app/WindowedRun.h"

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/InputTranslator.h"
#include "engine/view/PngFile.h"
#include "engine/view/Window.h"

namespace App {

bool WriteScreenshot(const std::string& path) {
    engine::FrameRenderer renderer;
    return renderer.Screenshot(path, kWindowWidth, kWindowHeight);
}

int RunWindowed(engine::Engine& engine, const WindowedRun& run) {
    engine::Window window;
    if (!window.Open("Arcade idle", kWindowWidth, kWindowHeight)) {
        std::cerr << "No display to open the game's window on (" << window.error()
                  << "); run with --headless to play without one.\n";
        return 1;
    }
    engine::Log::Info(engine::StrCat("The game's window is open (", window.driver(),
                                     "): mouse drag or WASD to walk, Escape to quit."));
    engine::InputTranslator input(kWindowWidth, kWindowHeight);
    engine::FrameRenderer renderer;
    engine::Picture picture;
    constexpr float kStep = 1.0f / 60.0f;
    constexpr auto kFrameTime = std::chrono::microseconds(16667);
    const auto opened = std::chrono::steady_clock::now();
    auto next = opened;
    long frame = 0;
    // A break skips the increment, so frame counts only the passes that were presented.
    for (; run.frames < 0 || frame < run.frames; ++frame) {
        if ((run.stopRequested && run.stopRequested()) || engine.quitRequested()) break;
        if (window.PollEvents(input)) break;
        input.Update();
        engine.Step(kStep);
        engine::Letterbox place = input.fit();
        // Resized only when the letterbox changes, so the picture is reused from frame to frame.
        if (picture.width() != place.width || picture.height() != place.height)
            picture.Resize(place.width, place.height);
        renderer.Render(picture);
        window.Present(picture, place);
        // Hold 60 frames a second; after a stall (a dragged window) start counting afresh.
        next += kFrameTime;
        auto now = std::chrono::steady_clock::now();
        // Ten frames are about 167 ms. A smaller delay keeps the old deadlines, so the next sleeps
        // are shorter until the loop catches up.
        if (now > next + 10 * kFrameTime) next = now;
        std::this_thread::sleep_until(next);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
    // Adding 0.5 before the cast rounds to nearest: 59.7 becomes 60. The guard avoids a division
    // by zero.
    engine::Log::Info(engine::StrCat("The window showed ", std::to_string(frame), " frames, ",
                                     std::to_string(seconds > 0.0 ? static_cast<long>(frame / seconds + 0.5) : 0),
                                     " a second."));
    if (!run.screenshot.empty()) WriteScreenshot(run.screenshot);
    window.Close();
    return 0;
}

}  // namespace App
