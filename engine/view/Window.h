#pragma once
// The desktop window the game shows in: resizable, the picture letterboxed in it with black bars.
// Opening needs a display; without one, Open says why and nothing else of SDL's video is touched.
#include <string>

#include "engine/view/Letterbox.h"
#include "engine/view/Picture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class InputTranslator;

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False, with the reason in error(), when no window can be opened (no display).
    bool Open(const std::string& title, int width, int height);
    void Close();
    bool isOpen() const { return _window != nullptr; }
    const std::string& error() const { return _error; }
    // SDL's name for the display system in use ("x11", "wayland"); empty when closed.
    std::string driver() const;
    // The inside of the window in pixels.
    void GetSize(int& width, int& height) const;

    // Hands every waiting event to `input`; true when one asked to quit.
    bool PollEvents(InputTranslator& input);
    // Shows the picture in the given place, black around it.
    void Present(const Picture& picture, const Letterbox& place);

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    bool _videoStarted = false;
    std::string _error;
};

}  // namespace engine
