/*
 * Builds what a localization test needs before its body runs, and clears the static manager
 * instance afterwards.
 */
#pragma once
// An engine with a preference store and a small word database for the localization tests.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "game/localization/language_database.h"
#include "game/localization/language_manager.h"

namespace torvu::testing {

// The gaps are deliberate: "retry" has no English, Arabic or German meaning, so tests can tell a
// missing language from a missing word.
inline std::shared_ptr<LanguageDatabase> SmallDatabase() {
  auto db = std::make_shared<LanguageDatabase>();
  db->database = {
      {"play", {{Languages::English, "play"}, {Languages::Russian, "играть"}, {Languages::Arabic, "لعب"},
                {Languages::Turkish, "oyna"}, {Languages::German, "spielen"}}},
      {"retry", {{Languages::Russian, "повторить"}, {Languages::Turkish, "yeniden dene"}}},
  };
  return db;
}

class LocalizationFixture {
 public:
  LocalizationFixture() {
    PlayerPrefs::Open(folder.path());
    GameObject* object = GameObject::Create("LanguageManager");
    manager = object->AddComponent<LanguageManager>();
    manager->database = Asset<LanguageDatabase>("test", SmallDatabase());
  }
  // The destructor body runs before the members are destroyed, so the instance is dropped while
  // the engine still exists. The engine, declared after the folder, then goes before it.
  ~LocalizationFixture() { LanguageManager::_instance.reset(); }

  TempFolder folder;
  Engine engine;
  LanguageManager* manager = nullptr;
};

}  // namespace torvu::testing
