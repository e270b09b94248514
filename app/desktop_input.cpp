#include "app/desktop_input.h"

#include <SDL.h>

#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/core/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_events.h"

namespace torvu {

namespace {
// One notch of the wheel, in "Mouse ScrollWheel" units, and in canvas units over a scroll view.
constexpr float kScrollPerNotch = 0.1f;
constexpr float kScrollViewUnitsPerNotch = 60;

std::optional<KeyCode> KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return std::nullopt;
  }
}

std::optional<int> MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

UiEvents& Ui() { return Engine::Get().Use<UiEvents>(); }
}  // namespace

void DesktopInput::SetPicture(const PixelRect& picture, Vector2 canvasReference, float pixelsPerPoint) {
  picture_ = picture;
  reference_ = canvasReference;
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

Vector2 DesktopInput::ToWindowPixels(float x, float y) const { return {x * pixelsPerPoint_, y * pixelsPerPoint_}; }

Vector2 DesktopInput::ToCanvas(Vector2 windowPixels) const { return WindowToCanvas(windowPixels, picture_, reference_); }

void DesktopInput::PointerDown(Vector2 at) {
  Vector2 canvas = ToCanvas(at);
  uiPress_ = Ui().PointerDown(canvas.x, canvas.y) != nullptr;
  worldDrag_ = !uiPress_;
  lastPointer_ = at;
}

void DesktopInput::PointerMove(Vector2 at) {
  // The game reads the mouse in picture pixels from the bottom-left corner.
  Input::SetMousePosition({at.x - static_cast<float>(picture_.x),
                           static_cast<float>(picture_.y + picture_.height) - at.y});
  if (uiPress_) {
    Vector2 canvas = ToCanvas(at);
    Ui().PointerMove(canvas.x, canvas.y);
  } else if (worldDrag_) {
    Input::FeedDrag({at.x - lastPointer_.x, lastPointer_.y - at.y});
  }
  lastPointer_ = at;
}

void DesktopInput::PointerUp(Vector2 at) {
  if (uiPress_) {
    Vector2 canvas = ToCanvas(at);
    Ui().PointerUp(canvas.x, canvas.y);
  }
  uiPress_ = worldDrag_ = false;
}

// A left press the interface takes is the interface's alone: the game's
// left mouse button (the strike) sees only presses on open ground.
void DesktopInput::LeftButton(Vector2 at, bool down) {
  if (down) {
    PointerDown(at);
    if (!uiPress_) Input::SetMouseButton(0, true);
    return;
  }
  if (!uiPress_) Input::SetMouseButton(0, false);
  PointerUp(at);
}

// Over a scroll view the wheel scrolls it; elsewhere it is the game's "Mouse ScrollWheel".
void DesktopInput::Wheel(Vector2 at, float notches) {
  Vector2 canvas = ToCanvas(at);
  GameObject* hit = Ui().HitTest(canvas);
  ScrollRect* view = hit ? hit->GetComponentInParent<ScrollRect>() : nullptr;
  if (view && view->isActiveAndEnabled()) view->Scroll({0, notches * kScrollViewUnitsPerNotch});
  else Input::FeedScroll(notches * kScrollPerNotch);
}

void DesktopInput::Key(int sdlKey, bool down) {
  if (auto key = KeyFromSdl(sdlKey)) Input::SetKey(*key, down);
  if (!down || !Ui().focused()) return;
  if (sdlKey == SDLK_BACKSPACE) Ui().Backspace();
  else if (sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER) Ui().Submit();
}

bool DesktopInput::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      auto button = MouseButtonIndex(event.button.button);
      if (!button) return true;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (*button != 0) {
        Input::SetMouseButton(*button, down);
        return true;
      }
      Vector2 at = ToWindowPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      PointerMove(at);
      LeftButton(at, down);
      return true;
    }
    case SDL_MOUSEMOTION:
      PointerMove(ToWindowPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEWHEEL:
      Wheel(ToWindowPixels(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
            event.wheel.preciseY);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat && event.type == SDL_KEYDOWN) {
        if (event.key.keysym.sym == SDLK_BACKSPACE && Ui().focused()) Ui().Backspace();
        return true;
      }
      Key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      if (Ui().focused()) Ui().TypeText(event.text.text);
      return true;
    default:
      return false;
  }
}

void DesktopInput::FollowTextFocus() {
  bool wanted = Ui().focused() != nullptr;
  if (wanted == typing_) return;
  typing_ = wanted;
  if (wanted) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace torvu
