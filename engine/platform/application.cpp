/*
 * Keeps the game's requests to the device in one process-wide record, which the setters fill and
 * the getters read back; nothing here carries out a vibration or a quality change. An address is
 * checked, recorded and then handed to the opener installed with SetUrlOpener.
 * OpenWithDesktopOpener fits that role: it starts a child process and first collects those that
 * earlier calls left behind. The dump section at the end prints the settings for scripts.
 */
#include "engine/platform/application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ostream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {

constexpr const char* kDefaultIdentifier = "com.torvu.game";

struct ApplicationState {
  // Atomic because Quit may be called off the main thread; the other fields have no such
  // protection.
  std::atomic<bool> quitRequested{false};
  std::vector<std::string> openedURLs;
  Application::UrlOpener urlOpener;
  int vibrations = 0;
  bool sleepTimeoutNever = false;
  int qualityLevel = 0;
  bool qualityExpensiveChangesApplied = true;
  // Children started and not yet collected; each new OpenWithDesktopOpener call sweeps the list.
  std::vector<pid_t> openerProcesses;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
  });
}

std::string_view AfterScheme(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWithIgnoringCase(url, scheme)) return url.substr(scheme.size());
  return {};
}

// Bytes from 0x80 up fail whether char is signed (they are below ' ') or unsigned (they are above
// 0x7f).
bool IsPrintableAsciiWithoutSpace(char c) { return c > ' ' && c < 0x7f; }

// Collects the openers that have finished, so that none stays a zombie.
void ReapFinishedOpeners(std::vector<pid_t>& processes) {
  // waitpid gives 0 while the child runs. Its pid (finished) and -1 (no such child to wait for)
  // both drop the entry.
  std::erase_if(processes, [](pid_t process) { return ::waitpid(process, nullptr, WNOHANG) != 0; });
}

// The opener's standard input and output are the headless host's script and
// its results: keep it off them.
bool RedirectToNull(posix_spawn_file_actions_t* actions) {
  // Standard error is left alone, so the opener's own complaints still show.
  return posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
         posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0;
}

}  // namespace

void Application::Quit() { State().quitRequested.store(true); }
bool Application::QuitRequested() { return State().quitRequested.load(); }

bool Application::IsOpenableURL(std::string_view url) {
  const std::string_view rest = AfterScheme(url);
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  return !host.empty() && std::all_of(url.begin(), url.end(), IsPrintableAsciiWithoutSpace);
}

bool Application::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Error("refusing to open '" + url + "': only http and https addresses are opened");
    return false;
  }
  ApplicationState& state = State();
  // Recorded before the opener runs, so an address whose opener fails is still in the list.
  state.openedURLs.push_back(url);
  Log::Debug("opening " + url);
  return state.urlOpener ? state.urlOpener(url) : true;
}

const std::vector<std::string>& Application::OpenedURLs() { return State().openedURLs; }

void Application::SetUrlOpener(UrlOpener opener) { State().urlOpener = std::move(opener); }

bool Application::OpenWithDesktopOpener(const std::string& url) {
  ApplicationState& state = State();
  ReapFinishedOpeners(state.openerProcesses);
  // argv needs writable char pointers, hence local copies instead of the literal and the const
  // `url`.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  pid_t process = 0;
  // posix_spawnp returns its error code instead of setting errno. ENOMEM stands in when the
  // redirection could not be set up, and then no process is started.
  const int result = RedirectToNull(&actions) ? posix_spawnp(&process, program.c_str(), &actions, nullptr, argv, environ)
                                              : ENOMEM;
  posix_spawn_file_actions_destroy(&actions);
  if (result != 0) {
    Log::Error("cannot start xdg-open to open " + url + ": " + std::generic_category().message(result));
    return false;
  }
  // Success means that the opener started, not that it showed the page.
  state.openerProcesses.push_back(process);
  return true;
}

void Application::Vibrate() { ++State().vibrations; }
int Application::VibrationCount() { return State().vibrations; }

void Application::SetSleepTimeoutNever(bool never) { State().sleepTimeoutNever = never; }
bool Application::SleepTimeoutNever() { return State().sleepTimeoutNever; }

void Application::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // With six levels, 9 becomes 5 and -1 becomes 0.
  const int clamped = std::clamp(level, 0, kQualityLevelCount - 1);
  if (clamped != level) Log::Debug("quality level " + std::to_string(level) + " clamped to " + std::to_string(clamped));
  ApplicationState& state = State();
  state.qualityLevel = clamped;
  state.qualityExpensiveChangesApplied = applyExpensiveChanges;
}

int Application::QualityLevel() { return State().qualityLevel; }
bool Application::QualityExpensiveChangesApplied() { return State().qualityExpensiveChangesApplied; }

std::string Application::Identifier() {
  // A variable that is set but empty counts as unset.
  const char* identifier = std::getenv("TORVU_APP_ID");
  return identifier != nullptr && identifier[0] != '\0' ? identifier : kDefaultIdentifier;
}

// The opener processes stay listed: they are real children that a later OpenWithDesktopOpener call
// still has to collect.
void Application::ResetForTests() {
  ApplicationState& state = State();
  state.quitRequested.store(false);
  state.openedURLs.clear();
  state.urlOpener = nullptr;
  state.vibrations = 0;
  state.sleepTimeoutNever = false;
  state.qualityLevel = 0;
  state.qualityExpensiveChangesApplied = true;
}

namespace {
void PrintApplication(ScriptContext& context) {
  context.out << "application quality=" << Application::QualityLevel()
              << " expensive=" << (Application::QualityExpensiveChangesApplied() ? "applied" : "deferred")
              << " sleep=" << (Application::SleepTimeoutNever() ? "never" : "system")
              << " vibrations=" << Application::VibrationCount() << '\n';
}
}  // namespace

TORVU_SCRIPT_DUMP_SECTION("application",
                          "dump application   (prints: application quality=LEVEL expensive=applied|deferred "
                          "sleep=never|system vibrations=N)",
                          PrintApplication);

}  // namespace torvu
