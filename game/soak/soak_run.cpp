#include "game/soak/soak_run.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/host/logged_errors.h"
#include "engine/platform/memory_use.h"
#include "engine/scene/scene_manager.h"
#include "engine/script/script_commands.h"
#include "engine/ui/button.h"
#include "engine/ui/click_operations.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_layout.h"
#include "game/bot/bot_player.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/level_loader.h"

namespace torvu {

namespace {
constexpr const char* kMenuScene = "Menu";
constexpr double kLongestWaitForMenu = 90;     // seconds of frames for the menus to come up
constexpr double kLongestWaitForPlay = 60;     // seconds for a mission's play button
constexpr int kStoryLevels = 19;
// Written whenever the menus are loaded again: their language manager meets the one kept from before.
constexpr std::string_view kSingletonLine = "[Singelton]Destroying: ";

bool InGameplay() {
  const std::string scene = SceneManager::GetActiveScene();
  return scene == "StoryOne_Levels" || scene == "StoryTwo_Levels" || scene == "DefendTheBase" ||
         scene == "ZombieMode";
}

// Leaving the game is no menu action for a soak.
bool EndsTheRun(const GameObject& button) { return ClickCalls(button, "CanvasHandler.OnClick_ExitGame", std::nullopt); }
}  // namespace

std::string Mebibytes(std::size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

SoakRun::SoakRun(ScriptContext& context, const SoakPlan& plan)
    : context_(context), engine_(context.engine), plan_(plan), random_(RandomStates::FromSeed(plan.seed).simulation) {}

// The soak's own stream: its choices never move the game's.
int SoakRun::Draw(int below) { return RandomStream(random_).Range(0, below); }

void SoakRun::Advance(int frames) { context_.advance(frames); }

std::vector<GameObject*> SoakRun::Tappable() const {
  std::vector<GameObject*> found;
  UiEvents& events = engine_.Use<UiEvents>();
  for (const UiDrawItem& item : engine_.Use<UiLayout>().Build()) {
    GameObject* object = item.object.get();
    const Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || EndsTheRun(*object)) continue;
    if (std::find(found.begin(), found.end(), object) != found.end()) continue;
    if (events.WhyNotPressable(object).empty()) found.push_back(object);
  }
  return found;
}

bool SoakRun::WaitForMenu(std::string* error) {
  const int frames = static_cast<int>(kLongestWaitForMenu / context_.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (SceneManager::GetActiveScene() == kMenuScene && !Tappable().empty()) return true;
    Advance(1);
  }
  *error = "the menus did not come up in " + std::to_string(static_cast<int>(kLongestWaitForMenu)) + " s";
  return false;
}

bool SoakRun::NoErrors(std::string* error) {
  for (const std::string& line : LoggedErrors::Take()) {
    if (line.rfind(kSingletonLine, 0) == 0) {
      ++figures_.singletonLines;
      continue;
    }
    if (!plan_.allowed.empty() && line.find(plan_.allowed) != std::string::npos) {
      if (figures_.allowedLines++ == 0) figures_.firstAllowed = line;
      continue;
    }
    *error = "an error line after " + std::to_string(figures_.actions) + " actions and " +
             std::to_string(figures_.missions) + " missions: " + line;
    return false;
  }
  return true;
}

// One tap on a random button of the menus, then a few frames for what it opened.
bool SoakRun::TapSomething(std::string* error) {
  const std::vector<GameObject*> buttons = Tappable();
  if (buttons.empty()) {
    Advance(30);  // a loading screen, a panel on its way in
    return true;
  }
  GameObject* chosen = buttons[static_cast<std::size_t>(Draw(static_cast<int>(buttons.size())))];
  std::string why;
  if (!engine_.Use<UiEvents>().Click(chosen, &why)) {
    *error = "a tap on " + chosen->name + " failed: " + why;
    return false;
  }
  ++figures_.actions;
  Advance(2 + Draw(20));
  return NoErrors(error);
}

// The story levels the gameplay scene holds, read from its level loader the
// first time a story mission is played (the first is always the first level).
void SoakRun::LearnStoryLevels() {
  if (!storyLevels_.empty() || SceneManager::GetActiveScene() != "StoryOne_Levels") return;
  const LevelLoader* loader = engine_.world().FindObjectOfType<LevelLoader>(true);
  if (!loader) return;
  for (std::size_t index = 0; index < loader->levels.size(); ++index)
    if (loader->levels[index]) storyLevels_.push_back(static_cast<int>(index));
}

// A random mission, as level selection stores it, from the menus.
bool SoakRun::StartMission(std::string* error) {
  const int kinds = static_cast<int>(storyLevels_.size()) + 2;
  const int drawn = storyLevels_.empty() ? -1 : Draw(kinds);
  const int choice = drawn < 0 ? 0 : drawn < static_cast<int>(storyLevels_.size()) ? storyLevels_[static_cast<std::size_t>(drawn)]
                                 : drawn == kinds - 2 ? kStoryLevels : kStoryLevels + 1;
  const char* scene = "StoryOne_Levels";
  if (choice < kStoryLevels) {
    PlayerPrefsManager::SetMode(Constants::Mode::StoryOne);
    PlayerPrefsManager::SetCurrentLevelOfStoryOne(choice);
    mission_ = "story level " + std::to_string(choice + 1);
  } else if (choice == kStoryLevels) {
    PlayerPrefsManager::SetMode(Constants::Mode::DefendTheBase);
    scene = "DefendTheBase";
    mission_ = "defend the base";
  } else {
    PlayerPrefsManager::SetMode(Constants::Mode::ZombieRush);
    scene = "ZombieMode";
    mission_ = "the zombie rush";
  }
  Time::SetTimeScale(1);
  if (!SceneManager::LoadScene(scene)) {
    *error = std::string("the scene ") + scene + " cannot be loaded";
    return false;
  }
  const int frames = static_cast<int>(kLongestWaitForPlay / context_.frameSeconds);
  for (int i = 0; i < frames && !InGameplay(); ++i) Advance(1);
  if (InGameplay()) return true;
  *error = "mission " + std::to_string(figures_.missions + 1) + ", " + mission_ + ", never came: the scene is " +
           SceneManager::GetActiveScene();
  return false;
}

bool SoakRun::PlayMission(std::string* error) {
  BotPlayer bot(engine_);
  const double waitFrom = engine_.time().unscaledTime;
  const int allowedBefore = figures_.allowedLines;
  double played = 0;
  for (;;) {
    LearnStoryLevels();
    bot.Step();
    played = bot.started() ? engine_.time().time - bot.startedAt() : 0;
    if (bot.controls().resultScreen) {
      if (bot.controls().resultTitle == "LEVEL COMPLETE") ++figures_.won;
      break;
    }
    if (played >= plan_.longestPlay) break;
    if (!bot.started() && !InGameplay() && figures_.allowedLines > allowedBefore) break;  // sent back, as allowed
    if (!bot.started() && engine_.time().unscaledTime - waitFrom > kLongestWaitForPlay) {
      bot.Stop();
      *error = "mission " + std::to_string(figures_.missions + 1) + ", " + mission_ + ", showed no play button in " +
               SceneManager::GetActiveScene();
      return false;
    }
    const auto frame = engine_.time().frameCount;
    Advance(1);
    if (engine_.time().frameCount == frame) break;  // the game has quit
    if (!NoErrors(error)) return false;
  }
  bot.Stop();
  figures_.playedSeconds += played;
  ++figures_.missions;
  LeaveMission();
  return NoErrors(error) && WaitForMenu(error) && NoErrors(error);
}

// Through the result screen's menu button where it can be pressed; else
// (a popup over it, or no result yet) straight back to the menus.
void SoakRun::LeaveMission() {
  for (GameObject* button : Tappable())
    if (ClickCalls(*button, "GameOverMenuManager.OnClick_Menu", std::nullopt) &&
        engine_.Use<UiEvents>().Click(button))
      return;
  Time::SetTimeScale(1);
  SceneManager::LoadScene(kMenuScene);
}

void SoakRun::Checkpoint() {
  const std::size_t heap = MemoryUse::LiveHeapBytes(), resident = MemoryUse::ResidentBytes();
  if (figures_.missions == 1) {
    figures_.heapAfterFirst = heap;
    figures_.residentAfterFirst = resident;
  }
  figures_.heapAtEnd = heap;
  figures_.residentAtEnd = resident;
  const int every = std::max(1, plan_.missions / 10);
  if (figures_.missions == 1 || figures_.missions % every == 0 || figures_.missions == plan_.missions)
    context_.out << "soak: " << figures_.actions << " actions, " << figures_.missions << " missions (" << figures_.won
                 << " won): live heap " << Mebibytes(heap) << ", resident " << Mebibytes(resident) << std::endl;
}

// Each round taps its share of the actions and plays one mission: the first
// a tap starts, else one of its own. A mission a tap starts once the round's
// is played is left at once, unplayed.
bool SoakRun::Run(std::string* error) {
  if (!WaitForMenu(error) || !NoErrors(error)) return false;
  figures_.heapAtStart = MemoryUse::LiveHeapBytes();
  for (int round = 1; round <= plan_.missions; ++round) {
    const long long actionsDue = static_cast<long long>(plan_.actions) * round / plan_.missions;
    while (figures_.actions < actionsDue) {
      if (!InGameplay()) {
        if (!TapSomething(error)) return false;
      } else if (figures_.missions < round) {
        mission_ = "started by a tap in " + SceneManager::GetActiveScene();
        if (!PlayMission(error)) return false;
        Checkpoint();
      } else {
        Time::SetTimeScale(1);
        SceneManager::LoadScene(kMenuScene);
        if (!WaitForMenu(error) || !NoErrors(error)) return false;
      }
    }
    if (figures_.missions < round) {
      if (InGameplay()) mission_ = "started by a tap in " + SceneManager::GetActiveScene();
      if (InGameplay() || (WaitForMenu(error) && StartMission(error))) {
        if (!PlayMission(error)) return false;
      } else {
        return false;
      }
      Checkpoint();
    }
  }
  return true;
}

}  // namespace torvu
