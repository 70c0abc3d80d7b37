/*
 * Forwards each call to the current engine, looked up anew every time. Without an engine, queries
 * answer false, -1 or an empty string, and requests are dropped.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// A static string, because persistentDataPath returns a reference that must outlive the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
}  // namespace

const std::string& Application::persistentDataPath() {
    Engine* e = Engine::Current();
    return e ? e->settings().persistentDataPath : Empty();
}
bool Application::isPlaying() { return Engine::Current() != nullptr; }
bool Application::isFocused() {
    Engine* e = Engine::Current();
    return e && e->isFocused();
}
bool Application::isQuitting() {
    Engine* e = Engine::Current();
    return e && e->isQuitting();
}
void Application::Quit() {
    if (Engine* e = Engine::Current()) e->RequestQuit();
}
int Application::targetFrameRate() {
    Engine* e = Engine::Current();
    return e ? e->targetFrameRate() : -1;
}
void Application::SetTargetFrameRate(int fps) {
    if (Engine* e = Engine::Current()) e->SetTargetFrameRate(fps);
}

}  // namespace engine
