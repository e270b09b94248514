#include "game/mission/player_spawner_menu_manager.h"

#include <string>
#include <vector>

#include "engine/core/component_log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/display_stand.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/level_manager.h"
#include "packages/character/character_input.h"
#include "packages/character/character_motor.h"
#include "packages/character/shooter.h"
#include "packages/character/third_person_camera.h"
#include "packages/horse/horse.h"
#include "packages/minimap/mini_map.h"

namespace torvu {
namespace {

// A copy of the template at `path`, standing at `point` (or at the origin);
// null with a log line when the template cannot be had.
GameObject* SpawnAt(const Component* asker, const std::string& path, const GameObject* point) {
  std::string error;
  Asset<Prefab> prefab = Assets::Load<Prefab>(path, &error);
  if (!prefab) {
    LogError(asker, "cannot spawn '" + path + "': " + error);
    return nullptr;
  }
  if (!point) return Instantiate(prefab);
  return Instantiate(prefab, point->transform().position(), point->transform().rotation());
}

void SpawnEach(const Component* asker, const std::vector<Ref<GameObject>>& points,
               const std::vector<std::string>& templates, const char* what) {
  for (const auto& point : points) {
    const std::string* path = Random::Simulation().Pick(templates);
    if (!path) {
      LogError(asker, std::string("has no ") + what + " templates to spawn");
      return;
    }
    SpawnAt(asker, *path, point.get());
  }
}

// A mounted warrior comes as a horse with the character on its seat: the
// character gets on it (the horse then carries it) and is the one the
// camera and the controls follow.
GameObject* SeatRider(GameObject* spawned) {
  Horse* horse = spawned ? spawned->GetComponent<Horse>() : nullptr;
  CharacterMotor* motor = horse ? spawned->GetComponentInChildren<CharacterMotor>() : nullptr;
  if (!motor) return spawned;
  GameObject* rider = motor->gameObject();
  horse->Mount(rider);
  return rider;
}

// The player's walking and aiming go by this camera's view, without asking
// every frame which camera is the main one.
void LookThrough(GameObject* player, GameObject* camera) {
  if (!player) return;
  if (auto* input = player->GetComponent<CharacterInput>()) input->view = camera;
  if (auto* shooter = player->GetComponent<Shooter>()) shooter->aimView = camera;
}

}  // namespace

void PlayerSpawnerMenuManager::SpawnPlayer() {
  HudMenuManager* hud = hudMenu.get();
  const GameData* table = hud ? hud->gameData.get() : nullptr;
  LevelManager* level = hud ? hud->currentlyActiveLevel.get() : nullptr;
  if (!table || !level) {
    LogError(this, "needs the HUD's game data and an active level to spawn the player");
    return;
  }
  const bool mounted = level->levelType == LevelType::WarriorWithHorse;
  const std::vector<std::string>& characters = mounted ? table->warriorWithHorse : table->warriorWithoutHorse;
  // A stored character the table does not offer plays as the nearest one, as the menus show it.
  currentCharacterIndex = IndexInRange(PlayerPrefsManager::GetCurrentlySelectedCharacter(),
                                       static_cast<int>(characters.size()), this, "character");
  currentMainCamera = SpawnAt(this, table->cameraWarriorWithHorse, nullptr);

  auto spawnCharacter = [&] {
    if (!HasPlace(characters, currentCharacterIndex)) {
      LogError(this, "has no character templates");
      return;
    }
    currentPlayer = SeatRider(
        SpawnAt(this, characters[static_cast<std::size_t>(currentCharacterIndex)], level->playerInsPos.get()));
  };
  if (mounted) {
    spawnCharacter();
    SpawnEach(this, level->companionInsPosition, table->companions, "companion");
    SpawnEach(this, level->horseInsPositions, table->horseTemplates, "horse");
  } else {
    SpawnEach(this, level->companionInsPosition, table->companions, "companion");
    spawnCharacter();
  }

  GameObject* player = currentPlayer.get();
  if (GameObject* camera = currentMainCamera.get()) {
    if (auto* follow = camera->GetComponentInChildren<ThirdPersonCamera>(true)) {
      follow->SetTarget(player);
      follow->SnapBehindTarget();
    }
    LookThrough(player, camera);
  }
  if (level->useMinimap)
    if (MiniMap* map = hud->miniMap.get()) {
      map->gameObject()->SetActive(true);
      map->SetTarget(player);
    }
}

void PlayerSpawnerMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("hudMenu", hudMenu, FieldNeed::Required);
  v.Field("currentPlayer", currentPlayer);
  v.Field("currentMainCamera", currentMainCamera);
  v.Field("currentCharacterIndex", currentCharacterIndex);
}

TORVU_COMPONENT(PlayerSpawnerMenuManager) { type.Op("SpawnPlayer", &PlayerSpawnerMenuManager::SpawnPlayer); }

}  // namespace torvu
