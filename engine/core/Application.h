#pragma once
// Application-wide facts and requests of the current engine.
#include <string>

namespace engine {

class Application {
public:
    static const std::string& persistentDataPath();
    static bool isPlaying();
    static bool isFocused();
    static bool isQuitting();
    // Asks the host loop to stop after this frame.
    static void Quit();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
