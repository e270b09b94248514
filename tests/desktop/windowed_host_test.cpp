// The desktop host in this process, in a real window: run with a display
// (ctest runs these on a virtual display of their own, with the smoke test).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/desktop_host.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/screen_capture.h"
#include "engine/host/host_options.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/application_life.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/data_folder.h"
#include "engine/render/frame_capture.h"
#include "engine/render/gl_program.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "png_reader.h"

namespace torvu {
namespace {

namespace fs = std::filesystem;

// Counts its own updates and asks to quit when the count is exactly three, so the request is made
// once. The count is left public for the test to read after the loop has ended.
class QuitsOnThirdFrame : public Component {
 public:
  void Update() override {
    if (++frames == 3) Application::Quit();
  }
  int frames = 0;
};

class Greeter : public Component {
 public:
  void OnGUI() override { Gui::Label({20, 20, 400, 40}, "Hello from OnGUI"); }
};

// The box is as wide as the 640-pixel window and 120 high, so centred text sits round (320, 60),
// where the test looks for it.
class StyledGreeter : public Component {
 public:
  void OnGUI() override {
    GuiStyle style;
    style.fontSize = 40;
    style.color = {0, 1, 0, 1};
    style.centred = true;
    Gui::Label({0, 0, 640, 120}, "Hello", style);
  }
};

// Gives each test its own engine, empty data folder and 640 x 360 window. Application state and
// the data folder's path belong to the whole process, so they are set anew before a test.
class WindowedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp here and the test body does not run, but TearDown still does, with no
    // host and an empty path.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under tests/desktop/with-virtual-display (ctest does)";
    Application::ResetForTests();
    // The process id keeps test processes running side by side out of each other's folders; the
    // removal below clears what an earlier process with the same id may have left.
    data = fs::temp_directory_path() / ("torvu-windowed-" + std::to_string(::getpid()));
    fs::remove_all(data);
    ASSERT_TRUE(DataFolder::SetPath(data));
    host = std::make_unique<DesktopHost>(engine);
    std::string error;
    // The window draws as the game would with the same setting (CTest runs these once per renderer).
    const std::optional<std::string> renderer = ChosenRenderer(HostOptions{}, &error);
    ASSERT_TRUE(renderer) << error;
    // The kind of context has to be settled before Open creates it; the assertion after Open
    // checks which kind was really obtained.
    host->window().UseOpenGlEs(*renderer == "gles");
    ASSERT_TRUE(host->Open(640, 360, &error)) << error;
    ASSERT_EQ(GlIsEs(), *renderer == "gles") << "the context is not of the kind asked for";
  }
  void TearDown() override {
    // The host goes before the application state is reset and its folder deleted. After a skipped
    // SetUp it is null, and reset does nothing.
    host.reset();
    Application::ResetForTests();
    fs::remove_all(data);
  }
  // Pixels lie row by row from the top, four bytes each with red first. In a 640-wide window (600,
  // 300) is byte (300 * 640 + 600) * 4 = 770400. The row length is the window's present width, so
  // the pixels must have been read at that same size.
  std::uint8_t RedAt(const std::vector<std::uint8_t>& pixels, int x, int y) const {
    return pixels[(static_cast<std::size_t>(y) * host->window().pixelWidth() + x) * 4];
  }
  // Takes the event by value to have an address to pass on; SDL copies it into its queue, so the
  // parameter may end with the call.
  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  // Fields not set here stay zero: no modifiers and no repeat. No key-up event follows the press.
  static SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
  }

  // The host is built on the engine and declared after it, so it is destroyed first even where
  // TearDown has not reset it.
  Engine engine;
  fs::path data;
  std::unique_ptr<DesktopHost> host;
};

TEST_F(WindowedHost, TheCloseButtonEndsThePlay) {
  SDL_Event close{};
  close.type = SDL_QUIT;
  // Queued before the loop starts: RunInteractive returns only once the play has ended, so nothing
  // could be pushed after calling it from this thread.
  Push(close);
  EXPECT_EQ(host->RunInteractive(), 0);
  EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(WindowedHost, TheGamesOwnQuitEndsThePlay) {
  auto* quitter = GameObject::Create("quitter")->AddComponent<QuitsOnThirdFrame>();
  EXPECT_EQ(host->RunInteractive(), 0);
  // Exactly three shows that the loop ran no further update after the one that asked to quit; a
  // fourth would have raised the count.
  EXPECT_EQ(quitter->frames, 3);
}

TEST_F(WindowedHost, F12SavesTheWindowToTheDataFolder) {
  engine.Step(1.0 / 60);
  Push(Key(SDLK_F12));
  host->PumpEvents();
  std::vector<fs::path> shots;
  // The folder may hold other files too, so only names beginning with the prefix are counted:
  // rfind from position 0 can match nowhere but at the start.
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().rfind("screenshot-", 0) == 0) shots.push_back(entry.path());
  ASSERT_EQ(shots.size(), 1u);
  testing::Picture picture = testing::ReadPng(shots[0].string());
  ASSERT_TRUE(picture.error.empty()) << picture.error;
  EXPECT_EQ(picture.width, host->window().pixelWidth());
  EXPECT_EQ(picture.height, host->window().pixelHeight());
}

TEST_F(WindowedHost, ALargeScreenshotIsTheSamePictureDrawnThreeTimesAsLargeEachWay) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  // Five units back from the triangle, which lies in the plane z = 0 round the origin and so
  // appears in the middle of the view.
  eye->transform().localPosition = {0, 0, -5};
  eye->AddComponent<Camera>()->backgroundColor = Color::black();
  auto* renderer = GameObject::Create("Marker")->AddComponent<MeshRenderer>();
  renderer->color = {1, 0, 0, 1};
  renderer->mesh = std::make_shared<Mesh>(std::vector<Vector3>{{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}}, std::vector<int>{0, 1, 2});
  engine.Step(1.0 / 60);
  // The name has no extension, yet the file must still read back as a PNG.
  fs::path file = data / "Gun";
  std::string error;
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file, &error, 3)) << error;
  testing::Picture picture = testing::ReadPng(file.string());
  ASSERT_TRUE(picture.error.empty()) << picture.error;
  const int w = host->window().pixelWidth(), h = host->window().pixelHeight();
  // For a 640 x 360 window the picture is 1920 x 1080, sampled below at (960, 540) inside the
  // triangle and at (96, 54) outside it.
  EXPECT_EQ(picture.width, 3 * w);
  EXPECT_EQ(picture.height, 3 * h);
  EXPECT_GT(picture.At(picture.width / 2, picture.height / 2)[0], 100) << "the triangle in the middle";
  EXPECT_LT(picture.At(picture.width / 20, picture.height / 20)[0], 10) << "the black round it";
  // The window draws as before afterwards.
  host->DrawFrame();
  // Read at the window's own size, to show that the enlarged capture left the normal drawing as it
  // was.
  auto pixels = ReadFramePixels(w, h);
  EXPECT_GT(RedAt(pixels, w / 2, h / 2), 100);
}

TEST_F(WindowedHost, ImmediateLabelsAreDrawnOverTheScene) {
  GameObject::Create("greeter")->AddComponent<Greeter>();
  engine.Step(1.0 / 60);
  host->DrawFrame();
  auto pixels = ReadFramePixels(host->window().pixelWidth(), host->window().pixelHeight());
  int white = 0;
  // Searches the label's 40 rows and the first 280 columns of its box, adding one for each bright
  // pixel.
  for (int y = 20; y < 60; ++y)
    for (int x = 20; x < 300; ++x) white += RedAt(pixels, x, y) > 200;
  EXPECT_GT(white, 100) << "the label's glyphs";
  EXPECT_LT(RedAt(pixels, 600, 300), 10) << "the rest stays black without a camera";
}

TEST_F(WindowedHost, AStyledLabelIsDrawnInItsColourAndSizeInTheMiddleOfItsBox) {
  GameObject::Create("greeter")->AddComponent<StyledGreeter>();
  engine.Step(1.0 / 60);
  host->DrawFrame();
  const int w = host->window().pixelWidth();
  auto pixels = ReadFramePixels(w, host->window().pixelHeight());
  // Counts pixels that are strongly green with little red. White glyphs would have high red as
  // well, so a label that ignored its style colour is not counted.
  auto green = [&](int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        count += p[1] > 200 && p[0] < 60;
      }
    return count;
  };
  EXPECT_GT(green(250, 390, 35, 85), 200) << "large green glyphs round the box's middle";
  // Text aligned to the left of the box would begin in these columns, so their being empty shows
  // the centring.
  EXPECT_EQ(green(0, 150, 0, 120), 0) << "nothing at the box's left";
}

TEST_F(WindowedHost, AWindowOfAnotherShapeShowsBarsBesideThePicture) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* ground = GameObject::Create("Ground");
  ground->transform().SetParent(&canvas->transform(), false);
  ground->AddComponent<Image>()->color = Color::white();  // fills the whole canvas
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 600, 200);
  // The window system may apply the new size some time later, so events are pumped until it shows,
  // for at most 50 rounds of 10 ms.
  for (int i = 0; i < 50 && host->window().pixelWidth() != 600; ++i) {
    host->PumpEvents();
    SDL_Delay(10);
  }
  ASSERT_EQ(host->window().pixelWidth(), 600);
  engine.Step(1.0 / 60);
  host->DrawFrame();
  auto pixels = ReadFramePixels(600, host->window().pixelHeight());
  // A 16:9 picture 200 pixels high is about 356 wide, which leaves about 122 on either side of a
  // 600-pixel window. Columns 10 and 590 then fall well within the bars and column 300 in the
  // picture.
  int middle = host->window().pixelHeight() / 2;
  EXPECT_GT(RedAt(pixels, 300, middle), 240) << "the picture";
  EXPECT_LT(RedAt(pixels, 10, middle), 10) << "the bar on the left";
  EXPECT_LT(RedAt(pixels, 590, middle), 10) << "the bar on the right";
}

TEST_F(WindowedHost, TheFocusedTextInputShowsABlinkingCaret) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* name = GameObject::Create("Name");
  name->transform().SetParent(&canvas->transform(), false);
  name->AddComponent<RectTransform>()->sizeDelta = {800, 120};
  auto* field = name->AddComponent<InputField>();
  GameObject* label = GameObject::Create("Label");
  label->transform().SetParent(&name->transform(), false);
  auto* text = label->AddComponent<Text>();
  text->fontSize = 60;
  text->color = Color::white();
  text->alignment = TextAnchor::MiddleLeft;
  field->textComponent = text;
  field->SetText("Ivan");
  // Moves the engine's time on by the given seconds and then draws, so the test decides which
  // phase of the blink each picture shows.
  auto frame = [&](double seconds) {
    engine.Step(seconds);
    host->DrawFrame();
    return ReadFramePixels(host->window().pixelWidth(), host->window().pixelHeight());
  };
  auto unfocused = frame(0.1);  // caret phase "on" (0.1 s), but nothing has the focus
  field->Focus();
  ASSERT_TRUE(field->isFocused());
  auto shown = frame(0.0);  // still 0.1 s: on
  auto hidden = frame(0.5);  // 0.6 s: off
  // Compares the red bytes alone, which is enough for white text and caret.
  auto differing = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) count += a[i] != b[i];
    return count;
  };
  int caret = differing(shown, hidden);
  EXPECT_GT(caret, 20) << "a caret line of the text's height";
  EXPECT_LT(caret, 2000) << "only the caret blinks";
  // Both pictures lack the caret, one for want of focus and one by its phase, so any difference
  // would be something else that the focus had changed.
  EXPECT_EQ(differing(unfocused, hidden), 0) << "no caret without the focus";
}

TEST_F(WindowedHost, ARunTimeMeshIsDrawnAgainWhenItChangesAndABrokenOneNotAtAll) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->tag = "MainCamera";
  eye->transform().localPosition = {0, 0, -5};
  eye->AddComponent<Camera>()->backgroundColor = Color::black();
  auto* renderer = GameObject::Create("Marker")->AddComponent<MeshRenderer>();
  renderer->color = {1, 0, 0, 1};
  // A big triangle in front of the camera, wound clockwise as seen from it.
  renderer->mesh = std::make_shared<Mesh>(std::vector<Vector3>{{-3, -3, 0}, {0, 3, 0}, {3, -3, 0}}, std::vector<int>{0, 1, 2});
  // Steps and draws a whole new frame each time, so a change made to the mesh in between has its
  // chance to reach the screen.
  auto centreRed = [&] {
    engine.Step(1.0 / 60);
    host->DrawFrame();
    auto pixels = ReadFramePixels(host->window().pixelWidth(), host->window().pixelHeight());
    return RedAt(pixels, host->window().pixelWidth() / 2, host->window().pixelHeight() / 2);
  };
  EXPECT_GT(centreRed(), 100) << "the triangle covers the middle";
  renderer->mesh->SetVertices({{-3, 1, 0}, {-2, 3, 0}, {-1, 1, 0}});  // moved up and to the left
  EXPECT_LT(centreRed(), 10) << "the changed mesh is uploaded again";
  // The big triangle is put back first, so that an empty middle can come only from the bad
  // indices. With three vertices the valid ones are 0 to 2, and 7 names none.
  renderer->mesh->SetVertices({{-3, -3, 0}, {0, 3, 0}, {3, -3, 0}});
  renderer->mesh->SetTriangles({0, 1, 7});
  EXPECT_LT(centreRed(), 10) << "triangles naming missing vertices are not drawn";
}

TEST_F(WindowedHost, F11SwitchesFullScreenAndBack) {
  Push(Key(SDLK_F11));
  host->PumpEvents();
  EXPECT_TRUE(host->window().fullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  Push(Key(SDLK_F11));
  host->PumpEvents();
  EXPECT_FALSE(host->window().fullscreen());
  // The desktop full-screen flag includes the bit of ordinary full screen, so a zero result means
  // that neither kind is left.
  EXPECT_FALSE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The preference store keeps the window as the player left it: its size
// while a plain window, and full screen.
TEST_F(WindowedHost, TheWindowsSizeAndFullScreenAreKeptForTheNextRun) {
  ASSERT_TRUE(PlayerPrefs::Open(data));
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_SetWindowSize(window, 800, 450);
  // Waits for the stored width rather than the window's, since the host must have handled the
  // resize before the store can show it.
  for (int i = 0; i < 50 && PlayerPrefs::GetInt(DesktopHost::kWidthPref) != 800; ++i) {
    host->PumpEvents();
    SDL_Delay(10);
  }
  EXPECT_EQ(PlayerPrefs::GetInt(DesktopHost::kWidthPref), 800);
  EXPECT_EQ(PlayerPrefs::GetInt(DesktopHost::kHeightPref), 450);
  Push(Key(SDLK_F11));
  host->PumpEvents();
  EXPECT_EQ(PlayerPrefs::GetInt(DesktopHost::kFullscreenPref), 1);
  // Further rounds let late size events from the switch arrive; none of them may replace the
  // stored 800.
  for (int i = 0; i < 20; ++i) host->PumpEvents();
  EXPECT_EQ(PlayerPrefs::GetInt(DesktopHost::kWidthPref), 800) << "the full screen's size is not the window's";

  // Reset on its own line, because a plain assignment would build the new host before destroying
  // the old one.
  host.reset();
  host = std::make_unique<DesktopHost>(engine);
  std::string error;
  // The size passed here gives way to what was stored: the window opens full screen, and F11 then
  // brings back 800 x 450 rather than 640 x 360.
  ASSERT_TRUE(host->Open(640, 360, &error)) << error;
  EXPECT_TRUE(host->window().fullscreen());
  Push(Key(SDLK_F11));
  int width = 0, height = 0;
  for (int i = 0; i < 50 && width != 800; ++i) {
    host->PumpEvents();
    SDL_Delay(10);
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
  }
  EXPECT_EQ(width, 800);
  EXPECT_EQ(height, 450);
  EXPECT_EQ(PlayerPrefs::GetInt(DesktopHost::kFullscreenPref), 0);
}

TEST_F(WindowedHost, AStoredSizeTooLargeOrTooSmallForTheScreenIsBroughtWithinIt) {
  ASSERT_TRUE(PlayerPrefs::Open(data));
  // One value is far too large and the other far too small, so a single opening tests both limits.
  PlayerPrefs::SetInt(DesktopHost::kWidthPref, 100000);
  PlayerPrefs::SetInt(DesktopHost::kHeightPref, 3);
  host.reset();
  host = std::make_unique<DesktopHost>(engine);
  std::string error;
  ASSERT_TRUE(host->Open(640, 360, &error)) << error;
  int width = 0, height = 0;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
  EXPECT_LE(width, 1280) << "the virtual screen is 1280 wide";
  EXPECT_GE(height, DesktopWindow::kSmallestHeight);
}

// The game wants the mouse for looking round: the pointer goes and the mouse
// reports moves; the player turning away, or the game letting go, brings it back.
TEST_F(WindowedHost, TheMouseLooksRoundWhileTheGameLocksTheCursorAndThePlayerIsThere) {
  Input::SetCursorLocked(true);
  host->PumpEvents();
  EXPECT_TRUE(host->input().mouseLook());
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  SDL_Event away{};
  away.type = SDL_WINDOWEVENT;
  away.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(away);
  host->PumpEvents();
  EXPECT_FALSE(ApplicationLife::Get().focused());
  EXPECT_FALSE(host->input().mouseLook());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
  // The game's lock is still in force, so regaining the focus alone must bring mouse look back
  // without a second request. The event is reused with only its kind changed, as Push took a copy.
  away.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(away);
  host->PumpEvents();
  EXPECT_TRUE(SDL_GetRelativeMouseMode());
  Input::SetCursorLocked(false);
  host->PumpEvents();
  EXPECT_FALSE(host->input().mouseLook());
  EXPECT_FALSE(SDL_GetRelativeMouseMode());
}

}  // namespace
}  // namespace torvu
