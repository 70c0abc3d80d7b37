/*
 * Counts each quit request, then passes it to the engine.
 */
#include "engine/platform/AppInfo.h"

#include "engine/core/Application.h"

namespace engine {

void AppInfo::Quit() {
    ++_quitRequests;
    Application::Quit();
}

}  // namespace engine
