/*
 * Feeds hand-made SDL events to a DesktopInput and checks where each one ends up: at a control on
 * the canvas, seen through the click count and the text field, or at the game, seen through the
 * Input queries. A test first calls Window, because pointer positions are window pixels that must
 * be mapped onto the 1920x1080 canvas, then hands over events, steps the engine and reads Input.
 * The step matters: presses, releases and axis moves are reported for the frame it begins. Most
 * positions assume a 1280x720 window, where one pixel is 1.5 canvas units.
 */
#include "app/desktop_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/mission/touch_button.h"
#include "game/mission/touch_joystick.h"

namespace torvu {
namespace {

// The event's `which` is not filled in here; the tap test sets it to SDL_TOUCH_MOUSEID to make the
// press one that SDL derives from a finger.
SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Only the absolute position is filled in, so a drag made of these has to be measured from one
// position to the next. RelativeMotion fills the other pair of fields, for mouse look.
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A key at its place on the keyboard; `symbol` is what the layout writes there.
SDL_Event KeyEvent(SDL_Scancode place, bool down, SDL_Keycode symbol = SDLK_UNKNOWN) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = place;
  e.key.keysym.sym = symbol;
  return e;
}

// SDL carries the turn twice, as whole notches in y and with its fraction in preciseY; the cast
// cuts towards zero, so 0.5 gives 0 and 0.5. The pointer's place is part of the event because a
// scroll view under it takes the wheel. The default is the window's corner, where the fixture has
// no control.
SDL_Event Wheel(float notches, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.preciseY = notches;
  return e;
}

SDL_Event RelativeMotion(int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// A finger at window pixels (x, y) of a 1280x720 window.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  // SDL gives a touch as a share of the window from 0 to 1, so pixel row 360 is sent as 360 / 720
  // = 0.5.
  e.tfinger.x = x / 1280;
  e.tfinger.y = y / 720;
  return e;
}

SDL_Event Typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Cuts a text too long for the event's fixed array and still ends it with a zero.
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

// A 1920x1080 canvas with a 400x200 button in its middle and a text input above it.
class DesktopInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.Use<InputSystem>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* play = Child(canvas, "Play", {0, 0}, {400, 200});
    play->AddComponent<Image>();
    button = play->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    GameObject* name = Child(canvas, "Name", {0, -300}, {400, 100});
    name->AddComponent<Image>();
    GameObject* label = Child(name, "Label", {0, 0}, {400, 100});
    field = name->AddComponent<InputField>();
    field->textComponent = label->AddComponent<Text>();
    engine.Step(1.0 / 60);  // lays the canvas out for hit testing
  }
  // The position is the child's offset from the middle of its parent, in canvas units with y
  // growing downwards: {0, -300} lies above the middle. Controls added after SetUp need another
  // engine step before events can hit them.
  GameObject* Child(GameObject* parent, const char* objectName, Vector2 position, Vector2 size) {
    GameObject* child = GameObject::Create(objectName);
    child->transform().SetParent(&parent->transform(), false);
    auto* rect = child->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return child;
  }
  // Sets both the picture's place inside the bars and the size of the window itself. Call it
  // before any pointer event, and again whenever a case changes the window.
  void Window(int width, int height) {
    input.SetPicture(Letterbox(width, height, {1920, 1080}), {1920, 1080}, 1);
    input.SetWindowPixels(width, height);
  }
  // No engine step comes between or after the two events, so a test that counts clicks right away
  // also checks that the click is delivered inside Handle.
  void Click(int x, int y) {
    input.Handle(MouseButton(true, x, y));
    input.Handle(MouseButton(false, x, y));
  }

  // Members are destroyed in reverse order, so the input goes before the engine it was used with.
  Engine engine;
  DesktopInput input;
  Button* button = nullptr;
  InputField* field = nullptr;
  int clicks = 0;
};

TEST_F(DesktopInputTest, AClickReachesTheControlUnderItWhereverTheBarsAre) {
  struct Case {
    const char* what;
    int width, height, x, y;
    int clicks;
  };
  // At 1280x720 the 400x200 button covers about 267x133 pixels, so its edges lie some 133 and 67
  // pixels from the centre: 133 is inside, 135 outside. A 1000x400 window shows a picture about
  // 711 wide with bars of about 144 at each side, so x = 10 is on a bar. An 800x800 one shows
  // 800x450.
  const Case cases[] = {
      {"window of the canvas's shape", 1280, 720, 640, 360, 1},
      {"the button's top-left corner", 1280, 720, 640 - 133, 360 - 66, 1},
      {"just outside its right edge", 1280, 720, 640 + 135, 360, 0},
      {"wide window, bars at the sides", 1000, 400, 500, 200, 1},
      {"tall window, bars above and below", 800, 800, 400, 400, 1},
      {"on the bar beside the picture", 1000, 400, 10, 200, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Window(c.width, c.height);
    Click(c.x, c.y);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(DesktopInputTest, ADragOffTheInterfaceTurnsTheViewAndOneOnAControlDoesNot) {
  Window(1280, 720);
  input.Handle(MouseButton(true, 100, 600));  // open ground, no control
  input.Handle(MouseMotion(130, 590));        // 30 right, 10 up
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::dragSensitivity());
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 10 * Input::dragSensitivity());
  input.Handle(MouseButton(false, 130, 590));
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "the drag lasted one frame";

  input.Handle(MouseButton(true, 640, 360));  // on the button
  // 60 pixels right and 60 up is still inside the button, which reaches about 133 and 67 from its
  // centre, so the release below counts as a click.
  input.Handle(MouseMotion(700, 300));
  input.Handle(MouseButton(false, 700, 300));
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(clicks, 1) << "released on the same button: a click";
}

TEST_F(DesktopInputTest, WheelKeysAndMouseButtonsReachTheInput) {
  Window(1280, 720);
  input.Handle(Wheel(2));
  input.Handle(KeyEvent(SDL_SCANCODE_W, true));
  input.Handle(KeyEvent(SDL_SCANCODE_LEFT, true));
  input.Handle(MouseButton(true, 100, 600));
  engine.Step(1.0 / 60);
  // Each notch is worth 0.1 on the axis, so two give 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The position is in window pixels, not canvas units: x stays 100 and y becomes 720 - 600 = 120.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 120) << "the game counts mouse rows from the bottom";
  input.Handle(KeyEvent(SDL_SCANCODE_W, false));
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetKey(KeyCode::W));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
}

// A left press the interface takes (a button, a text input) is not the
// player's strike; one on open ground, or begun there, is.
TEST_F(DesktopInputTest, ALeftPressTheInterfaceTakesNeverReachesTheGamesMouseButton) {
  struct Case {
    const char* what;
    int downX, downY, upX, upY;
    bool gameSeesIt;
  };
  // Where the press began decides the whole gesture, whatever lies under the release. Row 160 is
  // the middle of the text input: 300 canvas units are 200 pixels, and 360 - 200 = 160.
  const Case cases[] = {
      {"on the button", 640, 360, 640, 360, false},
      {"on the button, let go off it", 640, 360, 100, 600, false},
      {"on the text input", 640, 160, 640, 160, false},
      {"on open ground", 100, 600, 100, 600, true},
      {"on open ground, let go over the button", 100, 600, 640, 360, true},
  };
  Window(1280, 720);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.Handle(MouseButton(true, c.downX, c.downY));
    // Press and release get a step each, since the down and up queries hold for one frame only.
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.gameSeesIt);
    EXPECT_EQ(Input::GetMouseButton(0), c.gameSeesIt);
    input.Handle(MouseMotion(c.upX, c.upY));
    input.Handle(MouseButton(false, c.upX, c.upY));
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.gameSeesIt);
    EXPECT_FALSE(Input::GetMouseButton(0));
  }
  // The count runs over the whole table: only the first row both presses and releases on the
  // button.
  EXPECT_EQ(clicks, 1) << "the button still gets its click";
}

TEST_F(DesktopInputTest, TheWheelOverAScrollViewScrollsItInsteadOfTheGame) {
  GameObject* canvas = GameObject::Find("Canvas");
  // Set 700 units left of the middle, clear of the button and the text input, with content four
  // times its height so that there is room to scroll.
  GameObject* list = Child(canvas, "List", {-700, 0}, {300, 200});
  list->AddComponent<Image>();
  auto* scroll = list->AddComponent<ScrollRect>();
  GameObject* content = Child(list, "Content", {0, 0}, {300, 800});
  scroll->content = content->GetComponent<RectTransform>();
  content->GetComponent<RectTransform>()->anchorMin = {0.5f, 0};
  content->GetComponent<RectTransform>()->anchorMax = {0.5f, 0};
  content->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  engine.Step(1.0 / 60);
  Window(1280, 720);
  float before = scroll->content->anchoredPosition.y;
  input.Handle(Wheel(-1, 640 - 466, 360));  // over the list, 700 canvas units left of the middle
  engine.Step(1.0 / 60);
  EXPECT_LT(scroll->content->anchoredPosition.y, before) << "turning the wheel down shows what lies below";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(DesktopInputTest, TypingGoesToTheFocusedTextInputOnly) {
  Window(1280, 720);
  input.Handle(Typed("lost"));
  EXPECT_EQ(field->text(), "") << "no input has the focus yet";
  Click(640, 360 - 200);  // the text input, 300 canvas units above the middle
  ASSERT_TRUE(field->isFocused());
  input.Handle(Typed("Ivan "));
  input.Handle(Typed("Иван ﻣ"));
  // The last letter takes three bytes in UTF-8, so backspace has to remove a whole character and
  // not a byte. The expected text also shows that "lost", typed without focus, was not kept for
  // later.
  input.Handle(KeyEvent(SDL_SCANCODE_BACKSPACE, true));
  EXPECT_EQ(field->text(), "Ivan Иван ");
  input.Handle(KeyEvent(SDL_SCANCODE_RETURN, true));
  EXPECT_FALSE(field->isFocused()) << "return ends the edit";
}

// Keys are places on the keyboard: on a French keyboard the key labelled Z
// lies where W is, and it walks forward; the one labelled W, where Z is, zooms.
TEST_F(DesktopInputTest, KeysAreReadByTheirPlaceWhateverTheLayoutWritesOnThem) {
  struct Case {
    const char* what;
    SDL_Scancode place;
    SDL_Keycode written;
    KeyCode key;
  };
  // `place` alone must decide the key. In the French rows `written` names a different key, so a
  // lookup by symbol would fail there.
  const Case cases[] = {
      {"Z on a French keyboard, where W is", SDL_SCANCODE_W, SDLK_z, KeyCode::W},
      {"W on a French keyboard, where Z is", SDL_SCANCODE_Z, SDLK_w, KeyCode::Z},
      {"A on a French keyboard, where Q is", SDL_SCANCODE_Q, SDLK_a, KeyCode::Q},
      {"the number row's 1, & on a French keyboard", SDL_SCANCODE_1, SDLK_AMPERSAND, KeyCode::Alpha1},
      {"the number row's 0", SDL_SCANCODE_0, SDLK_0, KeyCode::Alpha0},
      {"a phone's back key", SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, KeyCode::Escape},
      {"the keypad's enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KeyCode::Return},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.Handle(KeyEvent(c.place, true, c.written));
    engine.Step(1.0 / 60);
    EXPECT_TRUE(Input::GetKeyDown(c.key));
    input.Handle(KeyEvent(c.place, false, c.written));
    engine.Step(1.0 / 60);
    EXPECT_FALSE(Input::GetKey(c.key));
  }
  // Goes one step beyond the table: the axis and button bindings must follow the place too, not
  // just the key queries.
  input.Handle(KeyEvent(SDL_SCANCODE_W, true, SDLK_z));
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1) << "the French Z walks forward";
  EXPECT_FALSE(Input::GetButton("Zoom"));
  // A key the game has no code for gives an empty optional, so callers must check before using the
  // result.
  EXPECT_FALSE(DesktopInput::KeyFromScancode(SDL_SCANCODE_APPLICATION).has_value());
}

// While the mouse looks round, its moves turn the view without a press and
// its buttons are the game's: the left one strikes even over a button.
TEST_F(DesktopInputTest, TheMouseLooksRoundWithoutAPressAndItsButtonsAreTheGamesAlone) {
  Window(1280, 720);
  input.Handle(MouseButton(true, 100, 600));  // a look drag on open ground, begun before
  engine.Step(1.0 / 60);
  ASSERT_TRUE(Input::GetMouseButton(0));
  // No release event is sent for the press above; switching the look on must end it by itself, or
  // the button would stay held.
  input.SetMouseLook(true);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "the press going on when the look began ended";
  // SDL counts rows downwards, so a yrel of -10 is an upward move and reads as +10 on the axis.
  input.Handle(RelativeMotion(30, -10));
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::dragSensitivity());
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 10 * Input::dragSensitivity());
  input.Handle(MouseButton(true, 640, 360));  // where the button is
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  input.Handle(MouseButton(false, 640, 360));
  engine.Step(1.0 / 60);
  EXPECT_EQ(clicks, 0) << "the hidden pointer presses nothing";
  input.SetMouseLook(false);
  Click(640, 360);
  EXPECT_EQ(clicks, 1) << "the pointer is back";
}

// One finger holds the stick, another presses the strike button, a third
// looks round on open ground, all at once; no finger is ever the mouse.
TEST_F(DesktopInputTest, FingersWorkTheControlsAtOnceAndNoneIsTheMouse) {
  GameObject* canvas = GameObject::Find("Canvas");
  GameObject* stickArea = Child(canvas, "Stick", {-700, 300}, {300, 300});
  stickArea->AddComponent<Image>();
  auto* stick = stickArea->AddComponent<TouchJoystick>();
  stick->radius = 100;
  GameObject* strikeArea = Child(canvas, "Strike", {700, 300}, {200, 200});
  strikeArea->AddComponent<Image>();
  strikeArea->AddComponent<TouchButton>()->button = "Fire1";
  // Lays out the two new controls; without it the fingers below would be tested against a canvas
  // that does not place them yet.
  engine.Step(1.0 / 60);
  Window(1280, 720);
  // The stick's centre is at canvas (260, 840): window (173, 560); the strike button's at (1660, 840): (1107, 560).
  input.Handle(Finger(SDL_FINGERDOWN, 11, 173, 560));
  input.Handle(Finger(SDL_FINGERMOTION, 11, 173, 500));  // 60 pixels up: 90 canvas units of 100
  input.Handle(Finger(SDL_FINGERDOWN, 12, 1107, 560));
  // Row 100 is above the text input, which covers about rows 127 to 193, so this finger is free to
  // turn the view.
  input.Handle(Finger(SDL_FINGERDOWN, 13, 640, 100));    // open ground
  input.Handle(Finger(SDL_FINGERMOTION, 13, 670, 100));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(stick->isHeld());
  // 90 of the radius of 100 gives 0.9; the tolerance leaves room for positions rounded to whole
  // pixels.
  EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.9f, 0.02f);
  EXPECT_TRUE(Input::GetButtonDown("Fire1"));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::dragSensitivity());
  EXPECT_FALSE(Input::GetMouseButton(0)) << "a finger is not the mouse";
  // Lifting one finger must end only what that finger holds, so each control has to be tied to its
  // finger's id.
  input.Handle(Finger(SDL_FINGERUP, 12, 1107, 560));
  engine.Step(1.0 / 60);
  EXPECT_TRUE(Input::GetButtonUp("Fire1"));
  EXPECT_TRUE(stick->isHeld()) << "the other finger still holds the stick";
  EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.9f, 0.02f);
  input.Handle(Finger(SDL_FINGERUP, 11, 173, 500));
  input.Handle(Finger(SDL_FINGERUP, 13, 670, 100));
  engine.Step(1.0 / 60);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

// A tap on a button clicks it once: the mouse press SDL makes up for the same
// tap is dropped, so the game's left button never sees it.
TEST_F(DesktopInputTest, ATapOnAControlIsNeverAlsoAMousePress) {
  Window(1280, 720);
  input.Handle(Finger(SDL_FINGERDOWN, 5, 640, 360));
  SDL_Event madeUp = MouseButton(true, 640, 360);
  // SDL marks the mouse events it derives from touches with this id, which is how they can be told
  // from a real mouse at the same place.
  madeUp.button.which = SDL_TOUCH_MOUSEID;
  input.Handle(madeUp);
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButton(0));
  input.Handle(Finger(SDL_FINGERUP, 5, 640, 360));
  madeUp.type = SDL_MOUSEBUTTONUP;
  input.Handle(madeUp);
  engine.Step(1.0 / 60);
  // Exactly one: counting the made-up pair as well as the finger would give 2.
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // A tap on open ground is no strike either.
  input.Handle(Finger(SDL_FINGERDOWN, 6, 100, 600));
  engine.Step(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButton(0));
  input.Handle(Finger(SDL_FINGERUP, 6, 100, 600));
}

}  // namespace
}  // namespace torvu
