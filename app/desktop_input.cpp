/*
 * Translates SDL's mouse, finger, keyboard and text events into calls on the interface and on the
 * engine's Input, and passes the same to the session's recorder while one is active. The left
 * mouse button and the fingers share a small pool of pointers; Press decides whether a pointer
 * belongs to the interface or to open ground, and Drag and Release keep to that. With mouse look
 * on, the mouse bypasses the pointers and feeds view drags and buttons directly. Positions are
 * converted with the picture and window size last set through SetPicture and SetWindowPixels, so
 * those must be given before events can land correctly.
 */
#include "app/desktop_input.h"

#include <SDL.h>

#include "app/desktop_recorder.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_navigation.h"

namespace torvu {

namespace {
// One notch of the wheel, in "Mouse ScrollWheel" units, and in canvas units over a scroll view.
constexpr float kScrollPerNotch = 0.1f;
constexpr float kScrollViewUnitsPerNotch = 60;

// The engine counts left, right, middle, while SDL numbers the middle button before the right.
// Further buttons give nothing, and Handle drops them.
std::optional<int> MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

bool IsReturn(int scancode) { return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER; }

UiEvents& Ui() { return Engine::Get().Use<UiEvents>(); }

// A pointer took over from the keys and the gamepad.
void PutSelectionAway() {
  UiNavigation* navigation = Engine::Get().Find<UiNavigation>();
  // Without a navigation there is nothing to deselect, and nothing is recorded either.
  if (!navigation) return;
  navigation->Deselect();
  if (DesktopRecorder* recording = DesktopRecorder::Active()) recording->Deselect();
}

// What the engine was given, for the session's recording, if one is going on.
template <class Write>
void Record(Write write) {
  if (DesktopRecorder* recording = DesktopRecorder::Active()) write(*recording);
}

void SetMouseButton(int button, bool down) {
  Input::SetMouseButton(button, down);
  Record([&](DesktopRecorder& r) { r.MouseButton(button, down); });
}

void FeedDrag(Vector2 pixels) {
  Input::FeedDrag(pixels);
  Record([&](DesktopRecorder& r) { r.Drag(pixels); });
}

void Backspace() {
  Ui().Backspace();
  Record([](DesktopRecorder& r) { r.Backspace(); });
}

}  // namespace

// Goes by the key's place on the keyboard, not by the letter printed on it. The ranges rely on
// KeyCode running in SDL's order: SDL_SCANCODE_3 is two after SDL_SCANCODE_1 and so gives Alpha1 +
// 2. Keys without a counterpart give nothing.
std::optional<KeyCode> DesktopInput::KeyFromScancode(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
  // The number row runs 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
  switch (scancode) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // a phone's back key is the game's escape
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
    case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
    case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    case SDL_SCANCODE_CAPSLOCK: return KeyCode::CapsLock;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

void DesktopInput::SetPicture(const PixelRect& picture, Vector2 canvasReference, float pixelsPerPoint) {
  picture_ = picture;
  reference_ = canvasReference;
  // A scale of zero or less would fold every mouse position into the corner or mirror it, so 1
  // stands in.
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

// Needed for fingers, whose positions SDL gives as fractions of the window.
void DesktopInput::SetWindowPixels(int width, int height) {
  windowPixels_ = {static_cast<float>(width), static_cast<float>(height)};
}

// SDL gives mouse positions in window points. At 2 pixels per point, (100, 50) becomes (200, 100).
Vector2 DesktopInput::ToWindowPixels(float x, float y) const { return {x * pixelsPerPoint_, y * pixelsPerPoint_}; }

Vector2 DesktopInput::ToCanvas(Vector2 windowPixels) const { return WindowToCanvas(windowPixels, picture_, reference_); }

// The lowest id not held down, or nothing when all are in use.
std::optional<int> DesktopInput::FreePointer() const {
  for (int id = 0; id < kPointerCount; ++id)
    if (!pointers_[static_cast<std::size_t>(id)].down) return id;
  return std::nullopt;
}

std::optional<int> DesktopInput::PointerOfFinger(long long finger) const {
  for (int id = 0; id < kPointerCount; ++id) {
    const Pointer& pointer = pointers_[static_cast<std::size_t>(id)];
    if (pointer.down && pointer.finger == finger) return id;
  }
  return std::nullopt;
}

void DesktopInput::Press(int id, Vector2 at) {
  Pointer& pointer = pointers_[static_cast<std::size_t>(id)];
  const Vector2 canvas = ToCanvas(at);
  pointer.down = true;
  // Settled once for the whole press: a drag that starts on open ground goes on turning the view
  // even when it crosses a control.
  pointer.onInterface = Ui().PointerDown(canvas.x, canvas.y, id) != nullptr;
  pointer.last = at;
  Record([&](DesktopRecorder& r) { r.Press(id, canvas); });
}

// On a control it drags the control; on open ground it turns the view.
void DesktopInput::Drag(int id, Vector2 at) {
  Pointer& pointer = pointers_[static_cast<std::size_t>(id)];
  if (!pointer.down) return;
  if (pointer.onInterface) {
    const Vector2 canvas = ToCanvas(at);
    Ui().PointerMove(canvas.x, canvas.y, id);
    Record([&](DesktopRecorder& r) { r.Move(id, canvas); });
  } else {
    // Window y grows downwards, so it is turned round: from (100, 200) to (110, 190) feeds (10,
    // 10).
    FeedDrag({at.x - pointer.last.x, pointer.last.y - at.y});
  }
  pointer.last = at;
}

void DesktopInput::Release(int id, Vector2 at) {
  Pointer& pointer = pointers_[static_cast<std::size_t>(id)];
  if (!pointer.down) return;
  const Vector2 canvas = ToCanvas(at);
  if (pointer.onInterface) Ui().PointerUp(canvas.x, canvas.y, id);
  // A press on open ground ends in the interface as well in the replay, where it changes nothing.
  Record([&](DesktopRecorder& r) { r.Release(id, canvas); });
  // Frees the id and forgets onInterface, so a caller that needs to know where the press began
  // must look before calling Release.
  pointer = Pointer{};
}

// The game reads the mouse in picture pixels from the bottom-left corner.
void DesktopInput::TrackMouse(Vector2 at) {
  // With the picture's top at 60 and a height of 720, a pointer at y 100 reads as 680. Over the
  // bars beside the picture the values fall outside its size.
  Input::SetMousePosition({at.x - static_cast<float>(picture_.x), static_cast<float>(picture_.y + picture_.height) - at.y});
}

// A left press the interface takes is the interface's alone: the game's
// left mouse button (the strike) sees only presses on open ground, and every
// press while the mouse looks round.
void DesktopInput::MouseButton(Vector2 at, int button, bool down) {
  if (button != 0 || mouseLook_) {
    SetMouseButton(button, down);
    return;
  }
  if (down) {
    PutSelectionAway();
    // A second press without a release in between ends the first, so its pointer is not left down.
    if (mousePointer_) Release(*mousePointer_, at);
    mousePointer_ = FreePointer();
    // With every pointer taken by fingers, the press reaches neither the interface nor the game.
    if (!mousePointer_) return;
    Press(*mousePointer_, at);
    if (!pointers_[static_cast<std::size_t>(*mousePointer_)].onInterface) SetMouseButton(0, true);
    return;
  }
  // The press may have begun during mouse look, or its pointer may have been let go since; the
  // game's button must still come up.
  if (!mousePointer_) {
    SetMouseButton(0, false);
    return;
  }
  // Asked before Release, which resets the pointer.
  if (!pointers_[static_cast<std::size_t>(*mousePointer_)].onInterface) SetMouseButton(0, false);
  Release(*mousePointer_, at);
  mousePointer_.reset();
}

void DesktopInput::MouseMotion(Vector2 at, Vector2 moved) {
  // Mouse look goes by relative movement; the position the game reads stays where it was.
  if (mouseLook_) {
    FeedDrag({moved.x, -moved.y});
    return;
  }
  TrackMouse(at);
  if (mousePointer_) Drag(*mousePointer_, at);
}

// Fingers use the interface and the view drag only; the game's mouse position and buttons are left
// alone.
void DesktopInput::Finger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  const Vector2 at{touch.x * windowPixels_.x, touch.y * windowPixels_.y};
  const auto finger = static_cast<long long>(touch.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    PutSelectionAway();
    // A finger id still held when it comes down again has its old press ended first, or two
    // pointers would answer to it.
    if (auto held = PointerOfFinger(finger)) Release(*held, at);
    auto id = FreePointer();
    if (!id) return;  // more fingers than pointers: the extra ones do nothing
    Press(*id, at);
    // Ties the pointer to the finger, so that PointerOfFinger finds it for the motions and the
    // release.
    pointers_[static_cast<std::size_t>(*id)].finger = finger;
    return;
  }
  auto id = PointerOfFinger(finger);
  if (!id) return;
  if (event.type == SDL_FINGERMOTION) Drag(*id, at);
  else Release(*id, at);
}

// Over a scroll view the wheel scrolls it; elsewhere it is the game's "Mouse ScrollWheel".
void DesktopInput::Wheel(Vector2 at, float notches) {
  Vector2 canvas = ToCanvas(at);
  // During mouse look there is no pointer to aim with, so the wheel goes to the game.
  GameObject* hit = mouseLook_ ? nullptr : Ui().HitTest(canvas);
  // The hit is often something inside the view, such as a button, so its parents are searched too.
  // Half a notch scrolls 30 canvas units there, or feeds 0.05 to the game.
  ScrollRect* view = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
  if (view && view->isActiveAndEnabled()) {
    view->Scroll({0, notches * kScrollViewUnitsPerNotch});
    Record([&](DesktopRecorder& r) { r.ScrollView(canvas, notches * kScrollViewUnitsPerNotch); });
  } else {
    Input::FeedScroll(notches * kScrollPerNotch);
    Record([&](DesktopRecorder& r) { r.Scroll(notches * kScrollPerNotch); });
  }
}

void DesktopInput::Key(int scancode, bool down, bool repeat) {
  // The game sees a held key as one press. Of the repeats only Backspace counts, to go on deleting
  // in a focused text input.
  if (repeat) {
    if (down && scancode == SDL_SCANCODE_BACKSPACE && Ui().focused()) Backspace();
    return;
  }
  if (auto key = KeyFromScancode(scancode)) {
    // Set even while a text input has the focus; the text editing below comes on top of it.
    Input::SetKey(*key, down);
    Record([&](DesktopRecorder& r) { r.Key(*key, down); });
  }
  if (!down || !Ui().focused()) return;
  if (scancode == SDL_SCANCODE_BACKSPACE) {
    Backspace();
  } else if (IsReturn(scancode)) {
    Ui().Submit();
    Record([](DesktopRecorder& r) { r.Submit(); });
  }
}

void DesktopInput::SetMouseLook(bool on) {
  if (on == mouseLook_) return;
  // Once the look is on, MouseButton no longer touches mousePointer_, so a press left open here
  // would stay down.
  if (on && mousePointer_) {
    // The press that was going on ends where it was; the look takes the mouse from here.
    const Vector2 at = pointers_[static_cast<std::size_t>(*mousePointer_)].last;
    if (!pointers_[static_cast<std::size_t>(*mousePointer_)].onInterface) SetMouseButton(0, false);
    Release(*mousePointer_, at);
    mousePointer_.reset();
  }
  mouseLook_ = on;
}

void DesktopInput::LetGoOfEverything() {
  // Each press ends where it was last seen, so controls get their release before the devices are
  // cleared. With mousePointer_ reset, a late button release only lifts the game's button.
  for (int id = 0; id < kPointerCount; ++id)
    if (pointers_[static_cast<std::size_t>(id)].down) Release(id, pointers_[static_cast<std::size_t>(id)].last);
  mousePointer_.reset();
  Input::ReleaseDevices();
  Record([](DesktopRecorder& r) { r.ReleaseDevices(); });
}

bool DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // a finger, already handled as one
      auto button = MouseButtonIndex(event.button.button);
      if (!button) return true;
      const Vector2 at = ToWindowPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      // Moves the position first, so the game finds the mouse at the click. During mouse look this
      // is left out: an empty movement would have nothing to turn.
      if (!mouseLook_) MouseMotion(at, {});
      MouseButton(at, *button, event.type == SDL_MOUSEBUTTONDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      MouseMotion(ToWindowPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                  ToWindowPixels(static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)));
      return true;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      Wheel(ToWindowPixels(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
            event.wheel.preciseY);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      Finger(event);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(event.key.keysym.scancode, event.type == SDL_KEYDOWN, event.key.repeat != 0);
      return true;
    case SDL_TEXTINPUT:
      // Text that arrives without a focused input is taken and dropped.
      if (Ui().focused()) {
        Ui().TypeText(event.text.text);
        Record([&](DesktopRecorder& r) { r.Type(event.text.text); });
      }
      return true;
    default:
      return false;
  }
}

// Meant to run after the frame's events, as PumpEvents does, so a focus they changed is followed
// at once. SDL is told only when the answer changes.
void DesktopInput::FollowTextFocus() {
  bool wanted = Ui().focused() != nullptr;
  if (wanted == typing_) return;
  typing_ = wanted;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace torvu
