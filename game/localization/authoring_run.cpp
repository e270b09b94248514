/*
 * Runs a translation batch from a terminal: it checks the endpoint and the database file, builds
 * the few objects the translator needs, and steps the engine until the work ends. The database
 * starts each word itself, so the loop here only advances frames and prints progress. The engine
 * is created before the objects, because the database finds its translator through the current
 * engine's world. The file is written once, after the loop, whether or not every word was done.
 */
#include "game/localization/authoring_run.h"

#include <cstdint>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/web/web_address.h"
#include "engine/web/web_request_system.h"
#include "game/localization/language_database.h"
#include "game/localization/progress_bar_controller.h"
#include "game/localization/translate.h"

namespace torvu {

namespace {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kBarWidth = 30;

struct RunObjects {
  Translate* translate;
  ProgressBarController* bar;
};

RunObjects MakeRunObjects(const AuthoringRunOptions& options, const std::string& origin,
                          std::shared_ptr<LanguageDatabase> db) {
  GameObject* root = GameObject::Create("AuthoringRun");
  auto* bar = root->AddComponent<ProgressBarController>();
  bar->progressbar = GameObject::Create("ProgressBar")->AddComponent<Image>();
  bar->progressValue = GameObject::Create("ProgressValue")->AddComponent<Text>();
  bar->progressbar->fillAmount = 0;
  auto* translate = root->AddComponent<Translate>();
  // The translator gets the same database object that RunAuthoring saves at the end, so the
  // meanings it stores there reach the file.
  translate->db = Asset<LanguageDatabase>(options.databaseFile.string(), std::move(db));
  translate->_controller = bar;
  translate->endpointHost = origin;
  translate->requestTimeoutSeconds = static_cast<float>(options.timeoutSeconds);
  // The cap of 1 << 30 keeps the size_t limit within the int field; the default of 65536 passes
  // unchanged.
  translate->maxResponseBytes = static_cast<int>(std::min<std::size_t>(options.maxResponseBytes, 1 << 30));
  return {translate, bar};
}

void ShowProgress(const ProgressBarController& bar, std::ostream& out) {
  const float fill = bar.progressbar->shownFill();
  // Adding 0.5 rounds to the nearest cell: a fill of 0.25 gives 7.5 + 0.5, so 8 of the 30 cells.
  // The fill must stay within 0 to 1, or one of the two string lengths below could go negative and
  // become a huge size_t.
  const int filled = static_cast<int>(fill * kBarWidth + 0.5f);
  out << "[" << std::string(static_cast<std::size_t>(filled), '#')
      << std::string(static_cast<std::size_t>(kBarWidth - filled), '-') << "] " << bar.progressValue->text << "\n"
      << std::flush;
}

// Why the database's count of finished words cannot be where a run resumes, or empty when it can.
std::string WhyNotAResumePoint(std::int32_t successfullDownloaded, std::size_t waitingWords) {
  const std::string waiting = std::to_string(waitingWords);
  // The sign is tested first, because the cast would turn -1 into a huge number. A count equal to
  // the list length is accepted: with 5 waiting words, 0 to 5 pass, and 5 means that nothing is
  // left to do.
  if (successfullDownloaded >= 0 && static_cast<std::uint64_t>(successfullDownloaded) <= waitingWords) return {};
  return "its \"successfullDownloaded\" (" + std::to_string(successfullDownloaded) + ") is not a count of the " +
         waiting + " waiting words; set it to the number of words already translated, 0 to " + waiting;
}
}  // namespace

bool IsEndpointHost(const std::string& host) { return WebAddress::Origin(host).has_value(); }

AuthoringRunStatus RunAuthoring(const AuthoringRunOptions& options, std::ostream& out, std::ostream& err) {
  std::string why;
  const std::optional<std::string> origin = WebAddress::Origin(options.endpointHost, &why);
  if (!origin) {
    // The address itself is not repeated: it may be anything, of any length.
    err << "torvu-translate: the endpoint host cannot be used: " << why
        << " (give http:// or https:// and a host name, with an optional port and nothing after it)\n";
    return kRunNotStarted;
  }
  const std::filesystem::path folder = options.databaseFile.parent_path();
  // A bare file name has an empty parent path, which stands for the current folder.
  DataFolder::RemoveStaleTemporaryFiles(folder.empty() ? std::filesystem::path(".") : folder);
  std::string problems;
  std::shared_ptr<LanguageDatabase> db = LanguageDatabase::ReadFile(options.databaseFile, &problems);
  if (db && problems.empty()) problems = WhyNotAResumePoint(db->successfullDownloaded, db->data.size());
  // ReadFile can return a database and still report problems, so both are tested. The run ends
  // here before the file is touched.
  if (!db || !problems.empty()) {
    // Written back, a database read in part would lose the entries that could not be read; a
    // count of finished words past the list would resume nowhere.
    err << "torvu-translate: " << options.databaseFile.string() << " cannot be used: " << problems << "\n";
    return kRunNotStarted;
  }

  Engine engine;
  WebRequestSystem::SetWaitForResults(true);
  RunObjects run = MakeRunObjects(options, *origin, db);
  bool finished = false;
  out << "torvu-translate: " << db->data.size() << " words, starting at word "
      << static_cast<std::int64_t>(db->successfullDownloaded) + 1 << "\n";
  auto whenDone = [&] {
    finished = true;
    run.bar->ProgressComplete();
  };
  // If no word is left, whenDone runs inside this call and the loop below is skipped. Otherwise
  // this starts one word, and OnTranslated starts those after it.
  db->Translate(whenDone);
  std::string shown;
  while (!finished && run.translate->IsWorking()) {
    engine.Step(kFrameSeconds);
    // A line is printed only when the label's text has changed, not on every frame.
    if (run.bar->progressValue->text != shown) {
      shown = run.bar->progressValue->text;
      ShowProgress(*run.bar, out);
    }
  }
  // Each word starts the next without a callback; asked once more, a finished run calls it.
  const bool wordLeft = static_cast<std::size_t>(db->successfullDownloaded) < db->data.size();
  // With 5 words and a count of 5, Translate has nothing to start and just calls whenDone. After a
  // stop at a count of 3 it is not called, since that would start the failed word again.
  if (!finished && !wordLeft) db->Translate(whenDone);
  if (run.bar->progressValue->text != shown) ShowProgress(*run.bar, out);

  std::string writeError;
  if (!DataFolder::WriteFileAtomic(options.databaseFile, db->ToJson(), &writeError)) {
    err << "torvu-translate: the database cannot be written back: " << writeError << "\n";
    return kRunNotStarted;
  }
  if (finished) {
    out << "torvu-translate: every word is translated\n";
    return kRunFinished;
  }
  // The count of finished words is also the index of the one that stopped the run, so a count of 2
  // is reported as word 3.
  const std::size_t at = static_cast<std::size_t>(db->successfullDownloaded);
  const std::string word = at < db->data.size() ? db->data[at].word : std::string();
  const std::string reason = run.translate->stopReason().empty() ? "no Translate routine ran" : run.translate->stopReason();
  err << "torvu-translate: stopped at word " << at + 1 << " of " << db->data.size() << " (\"" << word
      << "\"): " << reason << "; the translations received so far are kept, and the next run starts again at this word\n";
  return kRunStopped;
}

}  // namespace torvu
