/*
 * Checks the text dump of the UI and the rule that picks a control's label. The first test builds
 * one of each kind of control on a canvas, runs a frame and compares the whole list, so the order
 * and number of lines count as much as their words. A line gives the object's path, its kind, its
 * quoted text and then any state worth telling. Texts drawn from OnGUI have no object and follow
 * after the canvas.
 */
#include "engine/ui/ui_dump.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace torvu::testing {
namespace {

// The first label gives no style, so its size is dumped as "host"; the second sets size 21 and
// centring, and both show up in its line.
class FrameRateLabel final : public Component {
 public:
  void OnGUI() override {
    Gui::Label({10, 10, 200, 30}, "60 FPS");
    Gui::Label({0, 0, 1920, 21.5f}, "16.7 ms", {21, Color::white(), true});
  }
};

class UiDumpTest : public UiFixture {
 protected:
  // Returns the component, not its object, so a caller can make it a dropdown's caption or disable
  // it alone.
  Text* Label(GameObject* parent, std::string name, std::string text) {
    auto* label = AddWith<Text>(parent, std::move(name), {0, 0, 100, 30});
    label->text = std::move(text);
    return label;
  }
};

TEST_F(UiDumpTest, OneLinePerActiveObjectWithKindTextAndState) {
  // The line break and the quotes must come out escaped, or one object would spread over several
  // lines.
  Label(canvas, "Title", "Two\nlines \"quoted\"");
  GameObject* play = Add(canvas, "Play", {0, 0, 100, 50});
  // With both a picture and a button on the object, the button decides the kind. Its text "PLAY"
  // is found two levels down, inside Inner.
  play->AddComponent<Image>();
  play->AddComponent<Button>();
  Label(Add(play, "Inner", {0, 0, 100, 50}), "Label", "PLAY");
  auto* shop = AddWith<Button>(canvas, "Shop", {0, 0, 100, 50});
  shop->interactable = false;
  auto* recorder = GameObject::Create("Recorder")->AddComponent<UiRecorder>();
  // Each bound call is listed under ops with its argument, or bare if it has none. The recorder
  // stands outside the canvas and gets no line.
  shop->onClick.calls = {CallTo(recorder, "Index", 1), CallTo(recorder, "Hit"), CallTo(recorder, "Number", 0.5f)};
  Label(shop->gameObject(), "Label", "Store");
  auto* sound = AddWith<Toggle>(canvas, "Sound", {0, 0, 50, 50});
  sound->SetIsOn(false);
  auto* volume = AddWith<Slider>(canvas, "Volume", {0, 0, 200, 20});
  volume->SetValue(0.25f);
  auto* name = AddWith<InputField>(canvas, "Name", {0, 0, 200, 40});
  name->SetText("Ragnar");
  name->Focus();
  Label(name->gameObject(), "Placeholder", "Enter a name");
  auto* language = AddWith<Dropdown>(canvas, "Language", {0, 0, 200, 40});
  language->options = {"English", "Español"};
  // The caption starts empty; choosing option 1, counted from zero, is what makes it read
  // "Español".
  language->captionText = Label(language->gameObject(), "Caption", "");
  language->SetValue(1);
  auto* bar = AddWith<Image>(canvas, "Loading", {0, 0, 200, 20});
  bar->type = Image::Type::Filled;
  // Over the full amount on purpose: the dump shows fill=1.
  bar->fillAmount = 1.5f;
  auto* list = AddWith<ScrollRect>(canvas, "List", {0, 0, 200, 200});
  // Only the component is disabled, so the list stays in the dump as "frozen" along with its row.
  // The label deactivated below, object and all, gets no line.
  list->SetEnabled(false);
  AddWith<Image>(list->gameObject(), "Row", {0, 0, 200, 40});
  Label(canvas, "Hidden", "not shown")->gameObject()->SetActive(false);
  GameObject::Create("Fps")->AddComponent<FrameRateLabel>();
  engine.Step(1.0 / 60);

  EXPECT_EQ(DumpUi(engine), (std::vector<std::string>{
                                "Canvas panel \"\"",
                                "Canvas/Title text \"Two\\nlines \\\"quoted\\\"\"",
                                "Canvas/Play button \"PLAY\"",
                                "Canvas/Play/Inner panel \"\"",
                                "Canvas/Play/Inner/Label text \"PLAY\"",
                                "Canvas/Shop button \"Store\" disabled ops=UiRecorder.Index(1),UiRecorder.Hit,UiRecorder.Number(0.5)",
                                "Canvas/Shop/Label text \"Store\"",
                                "Canvas/Sound toggle \"\" off",
                                "Canvas/Volume slider \"\" value=0.25",
                                "Canvas/Name input \"Ragnar\" focused",
                                "Canvas/Name/Placeholder text \"Enter a name\"",
                                "Canvas/Language dropdown \"Español\" value=1",
                                "Canvas/Language/Caption text \"Español\"",
                                "Canvas/Loading image \"\" fill=1",
                                "Canvas/List scroll \"\" frozen",
                                "Canvas/List/Row image \"\"",
                                "OnGUI text \"60 FPS\" size=host box=10,10,200,30",
                                "OnGUI text \"16.7 ms\" size=21 box=0,0,1920,21.5 centred",
                            }));
  // Given an object, the dump keeps to it and what is inside it. Paths still start at the canvas,
  // and the OnGUI lines are left out.
  EXPECT_EQ(DumpUi(engine, shop->gameObject()),
            (std::vector<std::string>{"Canvas/Shop button \"Store\" disabled ops=UiRecorder.Index(1),UiRecorder.Hit,UiRecorder.Number(0.5)",
                                      "Canvas/Shop/Label text \"Store\""}));
}

// The card holds three texts in order. "BUY" belongs to the inner button, and the price's Text is
// disabled though its object stays active, so the card's label is the third, "Horse".
TEST_F(UiDumpTest, AControlsLabelIsTheFirstInsideItButNotInsideAnotherControl) {
  GameObject* card = Add(canvas, "Card", {0, 0, 300, 300});
  card->AddComponent<Button>();
  GameObject* buy = Add(card, "Buy", {0, 0, 100, 50});
  buy->AddComponent<Button>();
  Label(buy, "Label", "BUY");
  GameObject* price = Label(card, "Price", "100")->gameObject();
  Label(card, "Name", "Horse");
  price->GetComponent<Text>()->SetEnabled(false);

  EXPECT_EQ(UiLabelOf(*card), "Horse");
  EXPECT_EQ(UiLabelsShownBy(*card), std::vector<std::string>{"Horse"});
  EXPECT_EQ(UiLabelOf(*buy), "BUY");
  // No text inside gives no value at all, which differs from an empty label.
  EXPECT_EQ(UiLabelOf(*Add(canvas, "Plain", {0, 0, 1, 1})), std::nullopt);
}

}  // namespace
}  // namespace torvu::testing
