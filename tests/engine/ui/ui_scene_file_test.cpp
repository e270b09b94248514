// The UI components as scene files describe them: every field by its name.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_dump.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/engine/ui/ui_fixture.h"

namespace torvu::testing {
namespace {

// A menu whose components refer to each other by "id". Sound names "check" and "volume" before the
// objects holding those ids appear, so references can't be resolved while reading straight
// through. Some values are chosen to show a rule: the slider's 12 is above its maximum of 10, the
// toggle starts off while its graphic has no state of its own, and the input field has both a text
// and a placeholder. The dynamic SetInteractable call takes its argument from the toggle.
constexpr const char* kMenu = R"({ "objects": [
  { "name": "Canvas", "components": [
      { "type": "Canvas", "fields": { "referenceResolution": [1280, 720], "sortingOrder": 2 } } ],
    "children": [
      { "name": "Bar", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                                 "anchoredPosition": [0, 10], "sizeDelta": [-20, 30] } },
          { "type": "Image", "fields": { "sprite": "ui/bar.png", "color": [1, 0, 0], "type": 1, "fillMethod": 0,
                                         "fillOrigin": 0, "fillAmount": 0.4, "raycastTarget": false } } ] },
      { "name": "Sound", "components": [
          { "type": "RectTransform", "fields": { "sizeDelta": [60, 60] } },
          { "type": "Toggle", "id": "sound", "fields": { "isOn": false, "graphic": { "ref": "check" },
              "onValueChanged": [ { "target": "volume", "call": "SetInteractable", "dynamic": true } ] } } ],
        "children": [ { "name": "Check", "components": [ { "type": "Image", "id": "check" } ] } ] },
      { "name": "Volume", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 100], "sizeDelta": [300, 20] } },
          { "type": "Slider", "id": "volume", "fields": { "minValue": 0, "maxValue": 10, "wholeNumbers": true,
                                                          "value": 12, "interactable": false } } ] },
      { "name": "Name", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, 200], "sizeDelta": [300, 40] } },
          { "type": "InputField", "fields": { "text": "Ragnar", "characterLimit": 12,
                                              "placeholder": { "ref": "hint" } } } ],
        "children": [ { "name": "Hint", "components": [
          { "type": "Text", "id": "hint", "fields": { "text": "Your name", "fontSize": 24, "alignment": 4 } } ] } ] },
      { "name": "Language", "components": [
          { "type": "RectTransform", "fields": { "anchoredPosition": [0, -200], "sizeDelta": [300, 40] } },
          { "type": "Dropdown", "fields": { "options": ["English", "Français"], "value": 1,
                                            "captionText": { "ref": "caption" } } } ],
        "children": [ { "name": "Caption", "components": [ { "type": "Text", "id": "caption" } ] } ] }
    ] }
] })";

// The first bytes of a 64x8 PNG picture.
const std::string kBarPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x08\x08\x06\0\0\0", 29);

// Writes the scene and its picture into a temporary folder and points Assets at it. The folder is
// declared before the engine, so it is created first and destroyed last.
class UiSceneFile : public ::testing::Test {
 protected:
  UiSceneFile() {
    std::filesystem::create_directories(assets / "scenes");
    std::filesystem::create_directories(assets / "ui");
    std::ofstream(assets / "scenes/Menu.json") << kMenu;
    // Binary mode keeps the bytes as they are; text mode may change line endings on some
    // platforms, and this data contains them.
    std::ofstream(assets / "ui/bar.png", std::ios::binary) << kBarPng;
    Assets::SetRoot(assets.path());
  }
  // The asset root is shared state that outlives the test, so it is reset here. The destructor
  // body runs before the members go, so the root is cleared while the folder object still exists.
  ~UiSceneFile() override { Assets::SetRoot({}); }

  TempFolder assets;
  Engine engine;
};

TEST_F(UiSceneFile, EveryUiComponentReadsItsFieldsFromAScene) {
  auto& scenes = engine.Use<SceneManager>();
  ASSERT_TRUE(scenes.Load("Menu"));
  engine.Step(1.0 / 60);
  // Compared as a whole list, so a failure prints the messages themselves.
  EXPECT_EQ(scenes.lastSceneErrors(), std::vector<std::string>{});

  // The slider's 12 is limited to 10. Check is hidden because the toggle is off, and Hint because
  // the field already has a text; a hidden text is listed with empty quotes, not with "Your name".
  // The caption has no text in the scene and gets "Français" from option 1.
  EXPECT_EQ(DumpUi(engine), (std::vector<std::string>{
                                "Canvas panel \"\"",
                                "Canvas/Bar image \"\" fill=0.4",
                                "Canvas/Sound toggle \"\" off",
                                "Canvas/Sound/Check image \"\" hidden",
                                "Canvas/Volume slider \"\" disabled value=10",
                                "Canvas/Name input \"Ragnar\"",
                                "Canvas/Name/Hint text \"\" hidden",
                                "Canvas/Language dropdown \"Français\" value=1",
                                "Canvas/Language/Caption text \"Français\"",
                            }));
  GameObject* bar = engine.world().FindByPath("Canvas/Bar");
  // The anchors span the full 1280, so the width is 1280 - 20 = 1260. The pivot is in the middle,
  // at 640, which gives x = 640 - 630 = 10.
  EXPECT_EQ(UiLayout::RectOf(bar), (Rect{10, 10, 1260, 30}));
  // The picture file stops before any pixel data, so the width has to come from its header.
  EXPECT_EQ(bar->GetComponent<Image>()->sprite->width, 64);
  // Hidden means that the component is disabled. The object stays active.
  EXPECT_FALSE(engine.world().FindByPath("Canvas/Sound/Check")->GetComponent<Image>()->enabled());
  EXPECT_FALSE(engine.world().FindByPath("Canvas/Name/Hint")->GetComponent<Text>()->enabled());

  std::string error;
  // The click turns the toggle on, and the dynamic binding hands that true to the slider. The
  // slider was loaded with interactable false, so the check below can pass only if the call
  // arrived.
  ASSERT_TRUE(engine.Use<UiEvents>().Click(engine.world().FindByPath("Canvas/Sound"), &error)) << error;
  EXPECT_TRUE(engine.world().FindByPath("Volume")->GetComponent<Slider>()->interactable);
}

}  // namespace
}  // namespace torvu::testing
