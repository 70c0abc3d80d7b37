/*
 * Maps window events onto two simulated fingers, the mouse's and the stick's, plus plain key
 * presses. Handle passes mouse and key events on at once, while steering keys also set flags in
 * _held, which Update turns into a press, a move or a lift of the stick's finger. _mouseDown and
 * _stickDown record which finger is down, so that moves and releases are sent only for a finger
 * that was pressed. Window points go through the letterbox of the current window and screen sizes.
 * When focus or visibility is lost, held input is released before the engine is told.
 */
#include "engine/view/InputTranslator.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// The values index _held, so they must stay within its four entries.
enum Steer { kUp, kDown, kLeft, kRight };

// Gives -1 for a key that does not steer, on which SteerKey leaves _held alone. A letter and its
// arrow share one index and so one flag.
int SteerOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_w:
        case SDLK_UP:
            return kUp;
        case SDLK_s:
        case SDLK_DOWN:
            return kDown;
        case SDLK_a:
        case SDLK_LEFT:
            return kLeft;
        case SDLK_d:
        case SDLK_RIGHT:
            return kRight;
        default:
            return -1;
    }
}

// The stick the player walks with: the one named "Movement", else the first one in use.
Joystick* WalkingStick() {
    // A stick of this name that is inactive or disabled is passed over, and the search goes on
    // through the others.
    if (Joystick* named = Joystick::Find("Movement"); named && named->isActiveAndEnabled()) return named;
    for (Joystick* stick : FindObjectsOfType<Joystick>())
        if (stick->isActiveAndEnabled()) return stick;
    return nullptr;
}

}  // namespace

InputTranslator::InputTranslator(int windowWidth, int windowHeight)
    : _windowWidth(windowWidth), _windowHeight(windowHeight) {}

void InputTranslator::SetWindowSize(int width, int height) {
    _windowWidth = width;
    _windowHeight = height;
}

// Worked out anew on each call, so a resized window or a changed screen size counts from the next
// event on.
Letterbox InputTranslator::fit() const {
    return Letterbox::Fit(_windowWidth, _windowHeight, Camera::screenWidth(), Camera::screenHeight());
}

Vector2 InputTranslator::ToScreen(int windowX, int windowY) const {
    return fit().ToScreen({static_cast<float>(windowX), static_cast<float>(windowY)}, Camera::screenWidth(),
                          Camera::screenHeight());
}

KeyCode InputTranslator::ToKeyCode(SDL_Keycode key) {
    // Letters, digits and the few control keys share their codes with SDL's.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        default:
            break;
    }
    // The F keys run in sequence, so the distance from F1 carries over: SDLK_F5 is 4 past SDLK_F1
    // and becomes KeyCode::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + static_cast<int>(key - SDLK_F1));
    return KeyCode::None;
}

// A phone going away loses focus, then pauses; coming back it resumes, then gains focus. Each is
// sent once per change, whatever order or repeats the window system gives.
void InputTranslator::Background(bool pause) {
    Engine* engine = Engine::Current();
    if (!engine || engine->isQuitting()) return;
    if (engine->isFocused()) engine->SetApplicationFocus(false);
    // Minimising may follow a focus loss that was already reported; the engine's own state then
    // leaves just the pause to send.
    if (pause && !engine->isPaused()) engine->SetApplicationPause(true);
}

void InputTranslator::Foreground(bool focus) {
    Engine* engine = Engine::Current();
    if (!engine || engine->isQuitting()) return;
    // The resume does not depend on `focus`, so gaining focus while paused ends the pause too,
    // even if no restore event came first.
    if (engine->isPaused()) engine->SetApplicationPause(false);
    if (focus && !engine->isFocused()) engine->SetApplicationFocus(true);
}

bool InputTranslator::Handle(const SDL_Event& event) {
    InputDevice* device = Input::device();
    switch (event.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return true;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    SetWindowSize(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    _pointerSeen = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Released before the engine hears of the focus loss, while it still counts as
                    // focused.
                    if (device) LetGo(*device);
                    Background(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (device) LetGo(*device);
                    Background(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Being visible again ends a pause but does not prove keyboard focus, which
                    // waits for SDL_WINDOWEVENT_FOCUS_GAINED.
                    Foreground(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Foreground(true);
                    break;
                default:
                    break;
            }
            return false;
        case SDL_MOUSEBUTTONDOWN: {
            // A press while the finger is already down is dropped, so one contact never gets two
            // TouchDown calls in a row.
            if (!device || event.button.button != SDL_BUTTON_LEFT || _mouseDown) return false;
            int x = 0, y = 0;
            PointerOf(event.button, x, y);
            Vector2 at{static_cast<float>(x), static_cast<float>(y)};
            if (!fit().Contains(at)) return false;  // on a bar, beside the picture
            // Set after the bar test: a press beside the picture leaves it false, so the drag and
            // release that follow are ignored as well.
            _mouseDown = true;
            _mouseAt = ToScreen(x, y);
            device->TouchDown(kMouseContact, _mouseAt);
            return false;
        }
        case SDL_MOUSEMOTION:
            _pointerSeen = true;
            // A drag may run off the picture; ToScreen then holds the finger at the nearest edge
            // and the touch goes on.
            if (device && _mouseDown) {
                _mouseAt = ToScreen(event.motion.x, event.motion.y);
                device->TouchMove(kMouseContact, _mouseAt);
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (device && _mouseDown && event.button.button == SDL_BUTTON_LEFT) {
                _mouseDown = false;
                int x = 0, y = 0;
                PointerOf(event.button, x, y);
                _mouseAt = ToScreen(x, y);
                device->TouchUp(kMouseContact, _mouseAt);
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so a held key sends one KeyDown.
            if (down && event.key.repeat) return false;
            SDL_Keycode key = event.key.keysym.sym;
            if (device) {
                if (KeyCode code = ToKeyCode(key); code != KeyCode::None) {
                    if (down)
                        device->KeyDown(code);
                    else
                        device->KeyUp(code);
                }
            }
            // Steering is recorded besides the key code, and even without a device: W both reaches
            // the device as a key and marks up as held.
            SteerKey(key, down);
            return down && key == SDLK_ESCAPE;
        }
        default:
            return false;
    }
}

// A window opened under a resting pointer hears of no motion or enter, and SDL then reports a click
// at the last position it knows (the corner), so a click on a button would miss it. Until the
// pointer has been seen, the click's place is asked of the system.
void InputTranslator::PointerOf(const SDL_MouseButtonEvent& button, int& x, int& y) const {
    x = button.x;
    y = button.y;
    if (_pointerSeen) return;
    SDL_Window* window = SDL_GetWindowFromID(button.windowID);
    if (!window) return;
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    // Desktop position less the window's: a pointer at (900, 500) over a window at (800, 300)
    // clicks at (100, 200).
    x = globalX - windowX;
    y = globalY - windowY;
}

void InputTranslator::SteerKey(SDL_Keycode key, bool down) {
    if (int steer = SteerOf(key); steer >= 0) _held[steer] = down;
}

// The flags must fall together with ReleaseAll. A later button-up then finds _mouseDown false and
// sends no second release, and with _held cleared the next Update does not press the stick again.
void InputTranslator::LetGo(InputDevice& device) {
    device.ReleaseAll();
    _mouseDown = false;
    _stickDown = false;
    std::fill(std::begin(_held), std::end(_held), false);
}

void InputTranslator::Update() {
    InputDevice* device = Input::device();
    if (!device) return;
    // Opposite keys cancel: left and right together give 0, which counts as no key held. Up is
    // positive, as in screen points.
    Vector2 direction{(_held[kRight] ? 1.0f : 0.0f) - (_held[kLeft] ? 1.0f : 0.0f),
                      (_held[kUp] ? 1.0f : 0.0f) - (_held[kDown] ? 1.0f : 0.0f)};
    Joystick* stick = direction == Vector2::zero ? nullptr : WalkingStick();
    RectTransform* base = stick ? stick->background() : nullptr;
    Vector2 corners[4];
    // Reached with no direction, no usable stick or no corners on screen. The finger is lifted
    // where it last was, and just once, since _stickDown is then false.
    if (!base || !RectTransformUtility::ScreenCorners(*base, corners)) {
        if (_stickDown) device->TouchUp(kStickContact, _stickAt);
        _stickDown = false;
        return;
    }
    if (!_stickDown) {
        // Press on the stick's centre this frame; the finger moves from the next one, as a thumb would.
        Vector2 low = corners[0], high = corners[0];
        for (const Vector2& c : corners) low = Vector2::Min(low, c), high = Vector2::Max(high, c);
        // Taken from the box around all four corners, so their order does not matter. Centre and
        // half size are kept until the finger lifts; later frames measure from this press.
        _stickCentre = (low + high) * 0.5f;
        _stickHalfSize = (high - low) * 0.5f;
        _stickAt = _stickCentre;
        _stickDown = true;
        device->TouchDown(kStickContact, _stickAt);
        return;
    }
    // Past the rim, so a held key reads as the full axis.
    Vector2 target = _stickCentre + Vector2::Scale(direction.normalized(), _stickHalfSize) * 1.5f;
    // With centre (200, 200) and half size (100, 100), right alone gives (350, 200); right and up
    // give about (306, 306), the same 150 from the centre. An unchanged target sends no move.
    if (target != _stickAt) {
        _stickAt = target;
        device->TouchMove(kStickContact, _stickAt);
    }
}

}  // namespace engine
