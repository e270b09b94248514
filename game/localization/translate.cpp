#include "game/localization/translate.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/web/web_request.h"
#include "game/localization/progress_bar_controller.h"

namespace torvu {

namespace {
// The endpoint takes targets with a hyphen ("zh-CN") and the source as the code is named ("zh_CN").
std::string TargetCode(LanguageCodes code) {
  std::string name(NameOf(code));
  std::replace(name.begin(), name.end(), '_', '-');
  return name;
}

// The first control character of a UTF-8 text (C0, DEL or C1), or nothing.
std::optional<unsigned> FirstControlCharacter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return byte;
    // U+0080 to U+009F are 0xC2 0x80 to 0xC2 0x9F.
    if (byte == 0xc2 && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[i + 1]);
      if (next >= 0x80 && next <= 0x9f) return next;
    }
  }
  return std::nullopt;
}

std::string CodePoint(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", value);
  return text;
}
}  // namespace

std::optional<std::string> FirstTranslatedSegment(const std::string& body, std::string* why) {
  using nlohmann::json;
  json answer = json::parse(body, nullptr, false);
  auto fail = [why](const char* reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (answer.is_discarded()) return fail("the answer is not JSON");
  const json* node = &answer;
  for (int depth = 0; depth < 3; ++depth) {
    if (!node->is_array() || node->empty()) return fail("the answer has no element [0][0][0]");
    node = &(*node)[0];
  }
  if (!node->is_string()) return fail("element [0][0][0] of the answer is not a text");
  std::string text = node->get<std::string>();
  // A label shows its meaning as it is stored: a control character would reach the screen and the terminal.
  if (std::optional<unsigned> control = FirstControlCharacter(text)) {
    if (why) *why = "the translation holds a control character (" + CodePoint(*control) + ")";
    return std::nullopt;
  }
  return text;
}

// Only the word is escaped, as it is free text. Target zh_CN is sent as "zh-CN", while source
// zh_CN keeps its underscore.
std::string Translate::RequestUrl(LanguageCodes source, LanguageCodes target, const std::string& sourceText) const {
  return endpointHost + kEndpointPath + "?client=gtx&sl=" + std::string(NameOf(source)) + "&tl=" + TargetCode(target) +
         "&dt=t&q=" + WebRequest::Escape(sourceText);
}

void Translate::Translation(LanguageCodes source, std::vector<LanguageCodes> target, std::string word) {
  stopReason_.clear();
  process_ = StartCoroutine(Process(source, std::move(target), std::move(word)));
}

// The parameters are taken by value so that the coroutine owns them: it goes on after Translation
// has returned, when references to the caller's arguments could dangle.
Routine Translate::Process(LanguageCodes sourceLang, std::vector<LanguageCodes> targetLang, std::string sourceText) {
  Log::Debug("Word : " + sourceText);
  // A negative limit is raised to 0 first; cast directly, it would become an enormous size.
  const WebRequestLimits limits{requestTimeoutSeconds, static_cast<std::size_t>(std::max(maxResponseBytes, 0))};
  for (LanguageCodes target : targetLang) {
    auto request = WebRequest::Get(RequestUrl(sourceLang, target, sourceText), limits);
    co_await WaitFor(request);
    if (!request->error().empty()) {
      InternetNotWorking(request->error());
      co_return;
    }
    std::string why;
    std::optional<std::string> text = FirstTranslatedSegment(request->text(), &why);
    if (!text) {
      // Treated as a failed request: the word keeps what came before and the run stops here.
      InternetNotWorking(why + " (" + TargetCode(target) + ")");
      co_return;
    }
    translatedText = *text;
    Log::Debug(TargetCode(target) + " : " + translatedText);
    // Stored as each answer arrives, so if the third target fails, the first two meanings stay in
    // the entry.
    OnTranslatedWord(target, translatedText, sourceText);
  }
  // A word with no target asks nothing; the next word still waits a frame, so
  // a long list of such words never nests one call in another.
  if (targetLang.empty()) co_await NextFrame();
  LanguageDatabase* database = db.get();
  if (!database) {
    InternetNotWorking("no word database to fill");
    co_return;
  }
  // With 30 entries in `database` and 40 in `data`, the bar fills to 0.75 and reads "75%".
  if (ProgressBarController* controller = _controller.get())
    controller->ValueChange(static_cast<int>(database->database.size()), static_cast<int>(database->data.size()));
  database->OnTranslated();
}

void Translate::OnTranslatedWord(LanguageCodes target, const std::string& targetText, const std::string& sourceText) {
  LanguageDatabase* database = db.get();
  if (!database) return;
  // The first entry whose text equals the source word gets the meaning; without a match nothing is
  // stored.
  for (Word& word : database->database)
    if (word.word == sourceText) {
      // The cast holds only because both enums number the languages alike: zh_CN and Chinese are
      // both 1.
      word.wordTranslation.push_back({static_cast<Languages>(target), targetText});
      return;
    }
}

void Translate::InternetNotWorking(const std::string& msg) { stopReason_ = msg.empty() ? "unknown failure" : msg; }

bool Translate::IsWorking() const {
  // 0 means no coroutine was ever started.
  return process_ != 0 && Engine::HasCurrent() && Engine::Get().scheduler().IsRunning(process_);
}

void Translate::VisitFields(FieldVisitor& v) {
  v.Field("translatedText", translatedText);
  v.Field("db", db);
  v.Field("_controller", _controller);
  v.Field("endpointHost", endpointHost);
  v.Field("requestTimeoutSeconds", requestTimeoutSeconds);
  v.Field("maxResponseBytes", maxResponseBytes);
}

TORVU_COMPONENT(Translate) {}

}  // namespace torvu
