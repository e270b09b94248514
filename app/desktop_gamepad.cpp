/*
 * Turns SDL's controller events into the engine's shared key and stick state. Handle sorts the
 * events: an added device goes to Open, a removed one to Close, buttons go straight to
 * Input::SetKey, and axes pass through Axis, which remembers them per pad before feeding the
 * sticks or trigger keys. Events of a pad that is not in pads_ change nothing. The engine has one
 * set of pad keys and two sticks, so with several pads the latest event wins.
 */
#include "app/desktop_gamepad.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace torvu {

// What has to be remembered between events: SDL reports one axis at a time while a stick is set
// with both, and a trigger's state depends on its previous one. The controller is not closed by
// Pad itself; Close and the destructor do that before the entry goes.
struct DesktopGamepad::Pad {
  SDL_GameController* controller = nullptr;
  float leftX = 0, leftY = 0, rightX = 0, rightY = 0;
  bool leftTrigger = false, rightTrigger = false;
};

namespace {

// An empty result makes Handle take the event without setting a key.
std::optional<KeyCode> KeyOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B: return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X: return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y: return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::PadBack;
    case SDL_CONTROLLER_BUTTON_START: return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return KeyCode::PadLeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return KeyCode::PadRightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::PadLeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::PadRightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::PadRight;
    default: return std::nullopt;  // the guide button is the system's; paddles and the rest have no use here
  }
}

// SDL's -32768 to 32767 as -1 to 1.
float Unit(Sint16 value) { return value < 0 ? static_cast<float>(value) / 32768.0f : static_cast<float>(value) / 32767.0f; }

// A trigger past the press mark goes down, below the release mark up; between, it stays as it was.
bool Pulled(bool was, float value) {
  // The gap between the marks keeps a trigger resting near one of them from flickering. A pull to
  // 0.4 is not yet a press, but a trigger already down stays down when eased back to 0.4 and goes
  // up only under 0.3.
  return was ? value >= DesktopGamepad::kTriggerReleased : value >= DesktopGamepad::kTriggerPressed;
}

}  // namespace

DesktopGamepad::DesktopGamepad() = default;

DesktopGamepad::~DesktopGamepad() {
  // The controllers are closed while SDL's controller layer is still running.
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad->controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool DesktopGamepad::Start() {
  // A second call takes no further hold on the subsystem, which the destructor gives back once.
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Error(std::string("gamepads are off: ") + SDL_GetError());
    return false;
  }
  started_ = true;
  SDL_GameControllerEventState(SDL_ENABLE);
  return true;  // the pads already plugged in arrive as added devices
}

void DesktopGamepad::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Error(std::string("a gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  // An added device comes with its index in SDL's present list, which shifts as pads come and go;
  // later events carry the instance id, so that is the key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (pads_.count(id)) {
    SDL_GameControllerClose(controller);  // already open: SDL only counts another user
    return;
  }
  auto pad = std::make_unique<Pad>();
  pad->controller = controller;
  pads_[id] = std::move(pad);
  const char* name = SDL_GameControllerName(controller);
  Log::Debug(std::string("gamepad plugged in: ") + (name ? name : "without a name"));
}

void DesktopGamepad::Close(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second->controller);
  // Erased first, so LetGo resets only the pads that remain.
  pads_.erase(it);
  // The keys do not tell which pad held them, so buttons held on another pad are let go too.
  LetGo();
  Log::Debug("gamepad pulled out");
}

void DesktopGamepad::LetGo() {
  // Relies on the pad keys standing together in KeyCode, from PadA to PadRightTrigger.
  for (int key = static_cast<int>(KeyCode::PadA); key <= static_cast<int>(KeyCode::PadRightTrigger); ++key)
    Input::SetKey(static_cast<KeyCode>(key), false);
  for (auto& [id, pad] : pads_) {
    Pad& held = *pad;
    // Keeps the controller and zeroes the rest. A trigger remembered as pulled would otherwise
    // count as pressed again at 0.4.
    held = Pad{held.controller};
  }
  Input::SetStick(Input::kMoveStick, {});
  Input::SetStick(Input::kLookStick, {});
}

// SDL's stick y grows downwards; the game's up is forward.
void DesktopGamepad::FeedSticks(const Pad& pad) {
  Input::SetStick(Input::kMoveStick, {pad.leftX, -pad.leftY});
  Input::SetStick(Input::kLookStick, {pad.rightX, -pad.rightY});
}

void DesktopGamepad::Axis(int instanceId, int axis, float value) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  Pad& pad = *it->second;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: pad.leftX = value; break;
    case SDL_CONTROLLER_AXIS_LEFTY: pad.leftY = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTX: pad.rightX = value; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: pad.rightY = value; break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      pad.leftTrigger = Pulled(pad.leftTrigger, value);
      Input::SetKey(KeyCode::PadLeftTrigger, pad.leftTrigger);
      return;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      pad.rightTrigger = Pulled(pad.rightTrigger, value);
      Input::SetKey(KeyCode::PadRightTrigger, pad.rightTrigger);
      return;
    default: return;
  }
  // Only the four stick axes get here; the triggers have returned above.
  FeedSticks(pad);
}

bool DesktopGamepad::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      Open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // A button of a pad that was not opened is still a gamepad's event, so it is taken and
      // dropped.
      if (!pads_.count(event.cbutton.which)) return true;
      if (auto key = KeyOfButton(event.cbutton.button)) Input::SetKey(*key, event.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis.which, event.caxis.axis, Unit(event.caxis.value));
      return true;
    default:
      return false;
  }
}

}  // namespace torvu
