/*
 * Checks the settings popup and three slider panels against the stored preferences and the engine
 * state they drive: volume, quality level and the camera's far plane. A typical test stores a
 * value, switches the object on so that its script reads it, then sets a control without notifying
 * and calls the handler itself, so the handler runs exactly when the test says. The popup is built
 * switched off, which lets a test also call Initialization while it is closed. The slider panels
 * reuse the same fixture for its engine, preferences and Slider helper.
 */
#include "game/menus/settings.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/senstivity_settings.h"
#include "game/menus/slider_settings.h"
#include "game/menus/sliders_script.h"
#include "game/services/ads_manager.h"
#include "game/services/scripted_sdks.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;
constexpr double kFrame = 1.0 / 60;

// Each call makes a separate Sprite, which matters because Highlighted tells pictures apart by
// address, not by name.
Asset<Sprite> Picture(const char* name) { return Asset<Sprite>(name, std::make_shared<Sprite>()); }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Application::ResetForTests();
    GameObject* popup = GameObject::Create("SettingsPopup");
    // Kept off until a test opens it, so the controls below are in place before the script is
    // switched on.
    popup->SetActive(false);
    settings = popup->AddComponent<Settings>();
    settings->lowQuality = Image("Low");
    settings->mediumQuality = Image("Medium");
    settings->highQuality = Image("High");
    // One pair goes to all three buttons, so Highlighted needs only two sprites to compare with.
    settings->lowQualitySprite = settings->mediumQualitySprite = settings->highQualitySprite = {normal, highlighted};
    settings->qualityWarning = GameObject::Create("Warning");
    settings->qualityWarning->SetActive(false);
    settings->soundToggle = GameObject::Create("Sound")->AddComponent<Toggle>();
    settings->bloomToggle = GameObject::Create("Bloom")->AddComponent<Toggle>();
    settings->sensitivitySlider = Slider("Sensitivity", 0.5f, 5);
  }
  void TearDown() override { Application::ResetForTests(); }

  // Inside the class the helpers Image and Slider hide the types of the same names, hence the
  // torvu:: qualifier.
  torvu::Image* Image(const char* name) { return GameObject::Create(name)->AddComponent<torvu::Image>(); }
  torvu::Slider* Slider(const char* name, float min, float max) {
    auto* slider = GameObject::Create(name)->AddComponent<torvu::Slider>();
    slider->minValue = min;
    slider->maxValue = max;
    return slider;
  }
  // Which of low, medium and high shows the highlighted picture.
  std::string Highlighted() const {
    // One letter for each button, low first: "nHn" means medium is highlighted. A "-" marks a
    // picture that is neither of the two, such as one not yet set.
    std::string shown;
    for (const auto* image : {settings->lowQuality.get(), settings->mediumQuality.get(), settings->highQuality.get()})
      shown += image->sprite.get() == highlighted.get() ? "H" : image->sprite.get() == normal.get() ? "n" : "-";
    return shown;
  }
  // Rounds to whole frames, so 1.4 s is 84 steps and 0.2 s is 12.
  void RunRealSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) engine.Step(kFrame);
  }

  testing::TempFolder folder;
  Engine engine;
  Asset<Sprite> normal = Picture("normal.png"), highlighted = Picture("highlighted.png");
  Settings* settings = nullptr;
};

TEST_F(SettingsTest, TheStoredSoundDrivesTheListenerAndTheToggleStoresIt) {
  Prefs::SetSound(0);
  // Starts at full volume, so the 0 expected below can only come from Initialization.
  AudioListener::SetVolume(1);
  settings->Initialization();
  EXPECT_EQ(AudioListener::volume(), 0.0f) << "applied while the popup is closed";
  settings->gameObject()->SetActive(true);
  EXPECT_FALSE(settings->soundToggle->isOn());
  settings->soundToggle->SetIsOnWithoutNotify(true);
  settings->OnClick_ToggleSound();
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(Prefs::GetSound(), Prefs::Yes);
  settings->bloomToggle->SetIsOnWithoutNotify(false);
  settings->OnClick_BloomColors();
  EXPECT_EQ(Prefs::GetBloomColor(), 0);
}

TEST_F(SettingsTest, AQualityTapStoresHighlightsAndSwitchesTheEngine) {
  struct Case {
    int level;
    const char* highlighted;
  };
  settings->gameObject()->SetActive(true);
  // The order matters: level 2 has no button, so it must keep the "nnH" left by level 5 while
  // still being stored and passed to the engine.
  for (const Case& c : std::vector<Case>{{0, "Hnn"}, {3, "nHn"}, {5, "nnH"}, {2, "nnH"}}) {
    SCOPED_TRACE(c.level);
    settings->OnClick_SetQuality(c.level);
    EXPECT_EQ(Prefs::GetQuality(), c.level);
    EXPECT_EQ(Highlighted(), c.highlighted) << "a level other than 0, 3 and 5 leaves the pictures";
    EXPECT_EQ(Application::QualityLevel(), c.level);
    EXPECT_FALSE(Application::QualityExpensiveChangesApplied());
  }
}

TEST_F(SettingsTest, TheQualityWarningShowsForOneAndAHalfSecondsOfRealTime) {
  settings->gameObject()->SetActive(true);
  // With scaled time stopped, only a timer on real time can take the warning down. It is still up
  // after 84 frames (1.4 s) and gone after 96 (1.6 s), on either side of 1.5 s.
  Time::SetTimeScale(0);
  settings->OnClick_SetQuality(3);
  EXPECT_TRUE(settings->qualityWarning->activeSelf());
  RunRealSeconds(1.4);
  EXPECT_TRUE(settings->qualityWarning->activeSelf());
  RunRealSeconds(0.2);
  EXPECT_FALSE(settings->qualityWarning->activeSelf());
  Time::SetTimeScale(1);

  settings->OnClick_SetQuality(5);
  // No frame runs between the tap and the closing, so the warning has to go down with the popup
  // itself and not by its timer.
  settings->gameObject()->SetActive(false);
  EXPECT_FALSE(settings->qualityWarning->activeSelf()) << "closing the popup does not leave the warning up";
  settings->Initialization();
  EXPECT_FALSE(settings->qualityWarning->activeSelf()) << "no warning while the popup is closed";
}

TEST_F(SettingsTest, TheHiddenSpotOpensTheTestSuiteAfterFiveTaps) {
  auto scripted = std::make_unique<testing::ScriptedAdsSdk>();
  testing::ScriptedAdsSdk* sdk = scripted.get();
  // Put in place before AdsManager is created, so the manager meets the scripted SDK from the
  // start.
  engine.Use<AdsSdkService>().Replace(std::move(scripted));
  GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  settings->gameObject()->SetActive(true);
  for (int i = 0; i < 4; ++i) settings->OnClick_ShowDebugger();
  settings->gameObject()->SetActive(false);
  settings->gameObject()->SetActive(true);  // opening the popup starts the count again
  // Eight taps so far, but only four since the popup was reopened, so nothing may open yet. The
  // next tap is the fifth, which opens the suite once and puts the counter back to 0.
  for (int i = 0; i < 4; ++i) settings->OnClick_ShowDebugger();
  EXPECT_EQ(sdk->CallCount("debugger"), 0);
  settings->OnClick_ShowDebugger();
  EXPECT_EQ(sdk->CallCount("debugger"), 1);
  EXPECT_EQ(settings->debuggerCounter, 0);
}

TEST_F(SettingsTest, SensitivityIsStoredAsTheSliderSays) {
  Prefs::SetSensitivity(2.25f);
  settings->gameObject()->SetActive(true);
  // The value is kept as it is, with no rounding; 2.25 and 3.5 are exact in a float, so plain
  // equality holds.
  EXPECT_EQ(settings->sensitivitySlider->value(), 2.25f);
  settings->sensitivitySlider->SetValueWithoutNotify(3.5f);
  settings->OnClick_ChangeSensitivity();
  EXPECT_EQ(Prefs::GetSensitivity(), 3.5f);
}

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    float value;
    int rounded;
  };
  // Ties go to the even side whatever the sign: 312.5 drops to 312 while 313.5 rises to 314, and
  // -2.5 becomes -2. Values that are not ties go to the nearest integer.
  for (const Case& c : std::vector<Case>{{312.5f, 312}, {313.5f, 314}, {2.5f, 2}, {-2.5f, -2}, {2.6f, 3}, {7.f, 7}}) {
    EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
  }
  // Converting NaN to int is undefined in C++, so the function has to settle on a result of its
  // own, 0.
  EXPECT_EQ(RoundHalfToEven(std::numeric_limits<float>::quiet_NaN()), 0);
}

class SliderPanelsTest : public SettingsTest {};

TEST_F(SliderPanelsTest, TheViewDistanceSliderStoresWholeUnitsAndMovesTheFarPlane) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  auto* camera = cameraObject->AddComponent<Camera>();
  // The panel is expected to move the main camera, so this first makes sure that the lookup finds
  // this one.
  ASSERT_EQ(Camera::main(), camera);
  Prefs::SetFAR(250);
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  auto* sliders = panel->AddComponent<SlidersScript>();
  sliders->farSlider = Slider("Far", 100, 1000);
  panel->SetActive(true);
  EXPECT_EQ(sliders->farSlider->value(), 250.0f);
  EXPECT_EQ(camera->farClipPlane, 250.0f);
  // Two ties that round in opposite directions, to 312 and 314; the preference and the far plane
  // must agree on the whole number.
  for (float value : {312.5f, 313.5f}) {
    sliders->farSlider->SetValueWithoutNotify(value);
    sliders->OnChangeFOV();
    EXPECT_EQ(Prefs::GetFAR(), RoundHalfToEven(value));
    EXPECT_EQ(camera->farClipPlane, static_cast<float>(RoundHalfToEven(value)));
  }
}

TEST_F(SliderPanelsTest, TheLookSpeedSliderShowsAndStoresAWholeNumber) {
  Prefs::SetSensitivity(1.5f);
  GameObject* panel = GameObject::Create("Camera");
  panel->SetActive(false);
  auto* look = panel->AddComponent<SenstivitySettings>();
  look->slider = Slider("LookSpeed", 0, 10);
  look->settingText = GameObject::Create("Value")->AddComponent<Text>();
  panel->SetActive(true);
  // Opening shows the stored 1.5 unrounded. Only a change rounds: 2.5 is a tie and goes to the
  // even 2, in both the label and the preference.
  EXPECT_EQ(look->settingText->text, "1.5");
  look->slider->SetValueWithoutNotify(2.5f);
  look->Test();
  EXPECT_EQ(look->settingText->text, "2");
  EXPECT_EQ(Prefs::GetSensitivity(), 2.0f);
}

TEST_F(SliderPanelsTest, TheZoomSliderStartsAtTheEquippedAxesMinimum) {
  struct Case {
    int axe;
    float minimum;
  };
  for (const Case& c : std::vector<Case>{{0, 6}, {1, 2}, {2, 8}, {3, 1}, {4, 0.5f}}) {
    SCOPED_TRACE(c.axe);
    // Stored before the panel is switched on, since the slider's minimum is checked right after
    // that. Each case builds its own panel and slider, so nothing carries over from the axe
    // before.
    Prefs::SetCurrentlySelectedAxe(c.axe);
    GameObject* panel = GameObject::Create("Zoom");
    panel->SetActive(false);
    auto* zoom = panel->AddComponent<SliderSettings>();
    zoom->slider = Slider("ZoomSlider", 0.5f, 10);
    panel->SetActive(true);
    EXPECT_EQ(zoom->slider->minValue, c.minimum);
    // 9 is below the maximum of 10, so zooming is on. Closing moves the slider to 10, and the same
    // handler then turns zooming off.
    zoom->slider->SetValueWithoutNotify(9);
    zoom->OnChangeFunction();
    EXPECT_TRUE(zoom->shouldZoom);
    panel->SetActive(false);
    EXPECT_EQ(zoom->slider->value(), 10.0f) << "closing puts it back at its maximum";
    zoom->OnChangeFunction();
    EXPECT_FALSE(zoom->shouldZoom);
  }
}

}  // namespace
}  // namespace torvu
