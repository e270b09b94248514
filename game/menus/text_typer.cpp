#include "game/menus/text_typer.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/utf8_text.h"
#include "game/core/audio_manager.h"

namespace torvu {

namespace {
constexpr float kDefaultStartDelay = 0.5f;
const char* const kTypingKey = "TextTyper.BeginTyping";

// Splits by code point, so a character of several bytes stays whole. Each step measures the prefix
// of i code points and keeps what lies beyond the previous one: a one-byte letter followed by a
// two-byte letter has ends 1 and 3, giving pieces of one and two bytes. An empty text gives an
// empty list.
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  const std::size_t count = CodePointCount(text);
  std::size_t start = 0;
  for (std::size_t i = 1; i <= count; ++i) {
    std::size_t end = FirstCodePoints(text, i).size();
    characters.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return characters;
}
}  // namespace

void TextTyper::ClearLabel() {
  if (Text* label = textt.get()) label->SetText("");
  else LogError(this, "has no label");
}

void TextTyper::StartTexting(const std::string& s) {
  myText = s;
  ClearLabel();
  // The text is not captured: typing takes myText as it stands when the delay is over.
  Invoke(kTypingKey, [this] { BeginTyping(); }, kDefaultStartDelay);
}

void TextTyper::StartTexting(const std::string& s, float startDelay) {
  // An earlier run left going would append its characters to the emptied label, and a pending
  // self-disable would switch the component off during the new text.
  StopAllCoroutines();
  ClearLabel();
  myText = s;
  Invoke(kTypingKey, [this] { BeginTyping(); }, startDelay);
}

void TextTyper::Stop() { StopAllCoroutines(); }

// A popup closed before its delay ran out has no label on screen to type into:
// the run is left out, and the next StartTexting types when it opens again.
void TextTyper::BeginTyping() {
  if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(TypeText());
}

Routine TextTyper::TypeText() {
  // The characters as they are now: a later start does not change this run.
  const std::vector<std::string> characters = Characters(myText);
  for (const std::string& character : characters) {
    // Appends to what the label shows, so the label has to be emptied before a run.
    if (Text* label = textt.get()) label->SetText(label->text + character);
    if (AudioManager::Instance()) AudioManager::Instance()->Play_TypingSound();
    co_await WaitForSeconds(letterPause);
  }
}

void TextTyper::Update() {
  Text* label = textt.get();
  if (label && label->text == myText) StartCoroutine(DisableAfterASecond());
}

Routine TextTyper::DisableAfterASecond() {
  co_await WaitForSeconds(1.0);
  SetEnabled(false);
}

// myText is not among the fields; it is set at run time by StartTexting.
void TextTyper::VisitFields(FieldVisitor& v) {
  v.Field("textt", textt, FieldNeed::Required);
  v.Field("letterPause", letterPause);
}

TORVU_COMPONENT(TextTyper) {
  type.Op("StartTexting", static_cast<void (TextTyper::*)(const std::string&)>(&TextTyper::StartTexting))
      .Op("Stop", &TextTyper::Stop);
}

}  // namespace torvu
