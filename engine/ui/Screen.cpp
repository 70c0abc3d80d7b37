#include "engine/ui/Screen.h"

#include "engine/camera/Camera.h"

namespace engine {

// One size for the whole engine: the cameras own it, so projections and canvases always agree.
int Screen::width() { return Camera::screenWidth(); }
int Screen::height() { return Camera::screenHeight(); }
void Screen::SetResolution(int width, int height) { Camera::SetScreenSize(width, height); }

}  // namespace engine
