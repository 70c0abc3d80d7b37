#pragma once
// Turns the window's SDL events into what a phone would report, through the engine's input device
// only, so the game cannot tell a mouse from a finger: the left button is one finger (press, drag,
// release), at the point of the picture under it in screen pixels. Keys go through as keys; held
// arrows or WASD also steer the on-screen stick with a second finger, pressed on the stick's centre
// and moved towards the direction. The window losing focus, or being minimised or hidden, goes to
// the engine as a phone app going to the background (focus, then pause, and back the other way).
// Needs no display: tests feed it SDL_Event structs.
#include <SDL_events.h>

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/input/KeyCode.h"
#include "engine/view/Letterbox.h"

namespace engine {

class InputDevice;

class InputTranslator {
public:
    // The device's contact ids for the mouse's finger and the keys' finger.
    static constexpr int64_t kMouseContact = 1;
    static constexpr int64_t kStickContact = 2;

    InputTranslator(int windowWidth, int windowHeight);

    void SetWindowSize(int width, int height);
    // The picture's place in the window for the engine's current screen size.
    Letterbox fit() const;

    // Hands one event to the current engine's input device; true when it asks to quit (the
    // window's close button, Escape, or SDL's quit request).
    bool Handle(const SDL_Event& event);
    // Once a frame, before the step: moves the keys' finger on the stick for the keys held now.
    void Update();

    // KeyCode::None for keys the engine does not know.
    static KeyCode ToKeyCode(SDL_Keycode key);

private:
    Vector2 ToScreen(int windowX, int windowY) const;
    // Where a button event happened, in window pixels (see the .cpp for the first click).
    void PointerOf(const SDL_MouseButtonEvent& button, int& x, int& y) const;
    void SteerKey(SDL_Keycode key, bool down);
    void LetGo(InputDevice& device);
    // Focus loss, then pause when `pause`; and back: resume, then focus when `focus`.
    void Background(bool pause);
    void Foreground(bool focus);

    int _windowWidth;
    int _windowHeight;
    bool _mouseDown = false;
    bool _pointerSeen = false;  // a motion or an enter has told where the pointer is
    Vector2 _mouseAt;
    // Held steering keys: up, down, left, right.
    bool _held[4] = {false, false, false, false};
    bool _stickDown = false;
    Vector2 _stickCentre;
    Vector2 _stickHalfSize;
    Vector2 _stickAt;
};

}  // namespace engine
