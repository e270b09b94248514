/*
 * Plays the game's sounds through two sources: the button click starts its own source directly,
 * while the other effects pass through PlayMisc. Awake tries to claim the run-wide place with
 * ClaimFirst and gives up its object if refused, and OnDestroy calls Release. The registration at
 * the end makes the Play_ methods callable by name.
 */
#include "game/core/audio_manager.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void AudioManager::Awake() {
  // The first one made lives for the whole run; copies in later scenes go.
  if (!ClaimFirst(this)) Destroy(gameObject());
  // Keeps the object across scene loads; otherwise the sounds would go with the scene that made
  // them.
  DontDestroyOnLoad(gameObject());
}

// A refused copy comes through here too when it is destroyed, so Release is told which instance is
// going.
void AudioManager::OnDestroy() { Release(this); }

// Bypasses PlayMisc, so a missing miscAudioSource does not silence the buttons.
void AudioManager::Play_ButtonClickSound() {
  if (AudioSource* source = buttonClickAudioSource.get()) source->Play();
  else LogError(this, "no button-click source");
}

// The source is checked before the clip, so when both are missing only the source is logged.
// Nothing is remembered between calls: each failed call logs again.
void AudioManager::PlayMisc(const Asset<AudioClip>& clip) {
  AudioSource* source = miscAudioSource.get();
  if (!source) {
    LogError(this, "no source for effects");
    return;
  }
  if (!clip) {
    LogError(this, "an effect has no clip");
    return;
  }
  source->PlayOneShot(clip);
}

// The visitor is given these strings, not the C++ identifiers, so a member can be renamed as long
// as its string stays the same for data keyed by it.
void AudioManager::VisitFields(FieldVisitor& v) {
  VisitAsset(v, "gunPurchasedSound", gunPurchasedSound);
  VisitAsset(v, "levelCompleteSound", levelCompleteSound);
  VisitAsset(v, "levelFailSound", levelFailSound);
  VisitAsset(v, "alarmSound", alarmSound);
  VisitAsset(v, "enemyKilledSound", enemyKilledSound);
  VisitAsset(v, "bombDiffusedSound", bombDiffusedSound);
  VisitAsset(v, "bombPlantedSound", bombPlantedSound);
  VisitAsset(v, "doorOpenSound", doorOpenSound);
  VisitAsset(v, "doorNotOpenSound", doorNotOpenSound);
  VisitAsset(v, "typingSound", typingSound);
  VisitAsset(v, "coinCounter", coinCounter);
  VisitAsset(v, "grenadeSound", grenadeSound);
  VisitAsset(v, "medkitSound", medkitSound);
  VisitAsset(v, "noCashSound", noCashSound);
  VisitAsset(v, "nextWaveSound", nextWaveSound);
  VisitAsset(v, "timeRemaining30", timeRemaining30);
  VisitAsset(v, "zombieAttack", zombieAttack);
  VisitAsset(v, "zombieDeath", zombieDeath);
  // The two sources this class plays through are marked Required; the music source between them is
  // not, as nothing here uses it.
  v.Field("buttonClickAudioSource", buttonClickAudioSource, FieldNeed::Required);
  v.Field("backgroundMusicAudioSource", backgroundMusicAudioSource);
  v.Field("miscAudioSource", miscAudioSource, FieldNeed::Required);
}

// A new Play_ method has to be added to this chain as well as to the class, or it cannot be called
// by name.
TORVU_COMPONENT(AudioManager) {
  type.Op("Play_ButtonClickSound", &AudioManager::Play_ButtonClickSound)
      .Op("Play_GunPurchased", &AudioManager::Play_GunPurchased)
      .Op("Play_LevelComplete", &AudioManager::Play_LevelComplete)
      .Op("Play_LevelFail", &AudioManager::Play_LevelFail)
      .Op("Play_Alarm", &AudioManager::Play_Alarm)
      .Op("Play_EnemyKilled", &AudioManager::Play_EnemyKilled)
      .Op("Play_BombDiffused", &AudioManager::Play_BombDiffused)
      .Op("Play_BombPlanted", &AudioManager::Play_BombPlanted)
      .Op("Play_DoorOpened", &AudioManager::Play_DoorOpened)
      .Op("Play_DoorNotOpened", &AudioManager::Play_DoorNotOpened)
      .Op("Play_TypingSound", &AudioManager::Play_TypingSound)
      .Op("Play_CoinCounter", &AudioManager::Play_CoinCounter)
      .Op("Play_Medkit", &AudioManager::Play_Medkit)
      .Op("Play_Grenade", &AudioManager::Play_Grenade)
      .Op("Play_NoCash", &AudioManager::Play_NoCash)
      .Op("Play_WaveSound", &AudioManager::Play_WaveSound)
      .Op("Play_30SecRemaining", &AudioManager::Play_30SecRemaining)
      .Op("Play_ZombieAttack", &AudioManager::Play_ZombieAttack)
      .Op("Play_ZombieDeath", &AudioManager::Play_ZombieDeath);
}

}  // namespace torvu
