#include "engine/view/Window.h"

#include <SDL.h>

#include <string>

#include "engine/view/InputTranslator.h"

namespace engine {

Window::~Window() { Close(); }

bool Window::Open(const std::string& title, int width, int height) {
    Close();
    // The game handles SIGINT and SIGTERM itself: closing goes through its own shutdown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that focuses the window is a click in the game too, as a tap is on the phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a display SDL would fall back to drawing off screen, where nobody sees the game; only
    // a real display counts, unless SDL_VIDEODRIVER names another on purpose.
    std::string displays;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        // Wayland cannot connect without its runtime folder, and its library would say so in a line of its own.
        if (name == "wayland" && !SDL_getenv("XDG_RUNTIME_DIR")) continue;
        displays += (displays.empty() ? "" : ",") + name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, displays.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = SDL_GetError();
        return false;
    }
    _videoStarted = true;
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE);
    if (_window) {
        _renderer = SDL_CreateRenderer(_window, -1, 0);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_window || !_renderer) {
        _error = SDL_GetError();
        Close();
        return false;
    }
    _error.clear();
    return true;
}

void Window::Close() {
    if (_texture) SDL_DestroyTexture(_texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _texture = nullptr;
    _renderer = nullptr;
    _window = nullptr;
    _textureWidth = _textureHeight = 0;
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _videoStarted = false;
}

std::string Window::driver() const {
    const char* name = _window ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

void Window::GetSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GetWindowSize(_window, &width, &height);
}

bool Window::PollEvents(InputTranslator& input) {
    bool quit = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) quit = input.Handle(event) || quit;
    return quit;
}

void Window::Present(const Picture& picture, const Letterbox& place) {
    if (!_renderer) return;
    if (!picture.empty() && (picture.width() != _textureWidth || picture.height() != _textureHeight)) {
        if (_texture) SDL_DestroyTexture(_texture);
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, picture.width(),
                                     picture.height());
        _textureWidth = _texture ? picture.width() : 0;
        _textureHeight = _texture ? picture.height() : 0;
    }
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    if (_texture && !picture.empty()) {
        SDL_UpdateTexture(_texture, nullptr, picture.pixels().data(), picture.width() * 4);
        SDL_Rect to{place.x, place.y, place.width, place.height};
        SDL_RenderCopy(_renderer, _texture, nullptr, &to);
    }
    SDL_RenderPresent(_renderer);
}

}  // namespace engine
