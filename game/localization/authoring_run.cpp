/*
 * Runs the translation of a word database from start to finish without a game scene. RunAuthoring
 * checks the host and the file, creates an engine with the few objects the run needs, and steps it
 * until the words are done or the Translate component stops working. The database object goes to
 * that component, and the same object is written back at the end. Progress passes through the
 * bar's label, whose text ShowProgress prints.
 */
#include "game/localization/authoring_run.h"

#include <ostream>
#include <regex>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/web/web_request_system.h"
#include "game/localization/language_database.h"
#include "game/localization/progress_bar_controller.h"
#include "game/localization/translate.h"

namespace torvu {

namespace {
// Each step advances the engine by this fixed amount, however long it takes in real time.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kBarWidth = 30;

struct RunObjects {
  Translate* translate;
  ProgressBarController* bar;
};

RunObjects MakeRunObjects(const AuthoringRunOptions& options, std::shared_ptr<LanguageDatabase> db) {
  GameObject* root = GameObject::Create("AuthoringRun");
  auto* bar = root->AddComponent<ProgressBarController>();
  bar->progressbar = GameObject::Create("ProgressBar")->AddComponent<Image>();
  bar->progressValue = GameObject::Create("ProgressValue")->AddComponent<Text>();
  bar->progressbar->fillAmount = 0;
  auto* translate = root->AddComponent<Translate>();
  translate->db = Asset<LanguageDatabase>(options.databaseFile.string(), std::move(db));
  translate->_controller = bar;
  translate->endpointHost = options.endpointHost;
  translate->requestTimeoutSeconds = static_cast<float>(options.timeoutSeconds);
  // The limit is capped before it is narrowed to int: the default 65536 passes unchanged, while 4
  // GiB becomes 1073741824 instead of overflowing.
  translate->maxResponseBytes = static_cast<int>(std::min<std::size_t>(options.maxResponseBytes, 1 << 30));
  return {translate, bar};
}

void ShowProgress(const ProgressBarController& bar, std::ostream& out) {
  const float fill = bar.progressbar->shownFill();
  // Adding 0.5 rounds to the nearest cell: a fill of 0.33 gives 9.9 + 0.5, so 10 of 30. The fill
  // must stay within 0 to 1, because the rest of the width is used as a string length and must not
  // be negative.
  const int filled = static_cast<int>(fill * kBarWidth + 0.5f);
  out << "[" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kBarWidth - filled), '-') << "] " << bar.progressValue->text << "\n"
      << std::flush;
}
}  // namespace

bool IsEndpointHost(const std::string& host) {
  static const std::regex form(R"(https?://[A-Za-z0-9.-]+(:[0-9]{1,5})?)");
  return std::regex_match(host, form);
}

AuthoringRunStatus RunAuthoring(const AuthoringRunOptions& options, std::ostream& out, std::ostream& err) {
  if (!IsEndpointHost(options.endpointHost)) {
    err << "torvu-translate: the endpoint host must be http:// or https:// and a host name, with nothing after it\n";
    return kRunNotStarted;
  }
  std::string problems;
  std::shared_ptr<LanguageDatabase> db = LanguageDatabase::ReadFile(options.databaseFile, &problems);
  if (!db || !problems.empty()) {
    // Writing back a database read in part would lose the entries that could not be read.
    err << "torvu-translate: " << options.databaseFile.string() << " cannot be used: " << problems << "\n";
    return kRunNotStarted;
  }

  Engine engine;
  WebRequestSystem::SetWaitForResults(true);
  RunObjects run = MakeRunObjects(options, db);
  bool finished = false;
  out << "torvu-translate: " << db->data.size() << " words, starting at word " << db->successfullDownloaded + 1
      << "\n";
  // Captures locals by reference, so it must not be called after RunAuthoring returns.
  auto whenDone = [&] {
    finished = true;
    run.bar->ProgressComplete();
  };
  // With no unfinished word in the file this calls whenDone at once, and the loop below is
  // skipped.
  db->Translate(whenDone);
  std::string shown;
  // IsWorking turning false ends the loop without telling success from failure; the count of
  // finished words decides that below.
  while (!finished && run.translate->IsWorking()) {
    engine.Step(kFrameSeconds);
    // Steps that leave the label unchanged print nothing.
    if (run.bar->progressValue->text != shown) {
      shown = run.bar->progressValue->text;
      ShowProgress(*run.bar, out);
    }
  }
  // Each word starts the next without a callback; asked once more, a finished run calls it.
  const bool wordLeft = static_cast<std::size_t>(db->successfullDownloaded) < db->data.size();
  if (!finished && !wordLeft) db->Translate(whenDone);
  // Prints a label text that was set after the loop's last check.
  if (run.bar->progressValue->text != shown) ShowProgress(*run.bar, out);

  std::string writeError;
  // Written before the outcome is reported, so a stopped run keeps its results too. A failed write
  // returns kRunNotStarted even when words were translated.
  if (!DataFolder::WriteFileAtomic(options.databaseFile, db->ToJson(), &writeError)) {
    err << "torvu-translate: the database cannot be written back: " << writeError << "\n";
    return kRunNotStarted;
  }
  if (finished) {
    out << "torvu-translate: every word is translated\n";
    return kRunFinished;
  }
  // The count of finished words is also the index of the word that stopped the run: a count of 4
  // is reported as word 5.
  const std::size_t at = static_cast<std::size_t>(db->successfullDownloaded);
  const std::string word = at < db->data.size() ? db->data[at].word : std::string();
  const std::string reason = run.translate->stopReason().empty() ? "no Translate routine ran" : run.translate->stopReason();
  err << "torvu-translate: stopped at word " << at + 1 << " of " << db->data.size() << " (\"" << word
      << "\"): " << reason << "; the translations received so far are kept, and the next run starts again at this word\n";
  return kRunStopped;
}

}  // namespace torvu
