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

namespace torvu {
namespace {

SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Wheel(float notches, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.mouseX = x;
  e.wheel.mouseY = y;
  e.wheel.y = static_cast<Sint32>(notches);
  e.wheel.preciseY = notches;
  return e;
}

SDL_Event Typed(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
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
  GameObject* Child(GameObject* parent, const char* objectName, Vector2 position, Vector2 size) {
    GameObject* child = GameObject::Create(objectName);
    child->transform().SetParent(&parent->transform(), false);
    auto* rect = child->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return child;
  }
  void Window(int width, int height) {
    input.SetPicture(Letterbox(width, height, {1920, 1080}), {1920, 1080}, 1);
  }
  void Click(int x, int y) {
    input.Handle(MouseButton(true, x, y));
    input.Handle(MouseButton(false, x, y));
  }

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
  input.Handle(MouseMotion(700, 300));
  input.Handle(MouseButton(false, 700, 300));
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
  EXPECT_EQ(clicks, 1) << "released on the same button: a click";
}

TEST_F(DesktopInputTest, WheelKeysAndMouseButtonsReachTheInput) {
  Window(1280, 720);
  input.Handle(Wheel(2));
  input.Handle(KeyEvent(SDLK_w, true));
  input.Handle(KeyEvent(SDLK_LEFT, true));
  input.Handle(MouseButton(true, 100, 600));
  engine.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 120) << "the game counts mouse rows from the bottom";
  input.Handle(KeyEvent(SDLK_w, false));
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
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::GetMouseButtonDown(0), c.gameSeesIt);
    EXPECT_EQ(Input::GetMouseButton(0), c.gameSeesIt);
    input.Handle(MouseMotion(c.upX, c.upY));
    input.Handle(MouseButton(false, c.upX, c.upY));
    engine.Step(1.0 / 60);
    EXPECT_EQ(Input::GetMouseButtonUp(0), c.gameSeesIt);
    EXPECT_FALSE(Input::GetMouseButton(0));
  }
  EXPECT_EQ(clicks, 1) << "the button still gets its click";
}

TEST_F(DesktopInputTest, TheWheelOverAScrollViewScrollsItInsteadOfTheGame) {
  GameObject* canvas = GameObject::Find("Canvas");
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
  input.Handle(KeyEvent(SDLK_BACKSPACE, true));
  EXPECT_EQ(field->text(), "Ivan Иван ");
  input.Handle(KeyEvent(SDLK_RETURN, true));
  EXPECT_FALSE(field->isFocused()) << "return ends the edit";
}

}  // namespace
}  // namespace torvu
