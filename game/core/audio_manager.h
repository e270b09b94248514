/*
 * Declares a sound manager in which callers choose an event and not a clip. Each inline Play_
 * method passes its own clip field to PlayMisc, which plays it on miscAudioSource; the button
 * click alone has a separate path and source.
 */
#pragma once
// The game's interface and event sounds, reached from every scene through Instance().
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"

namespace torvu {

// Passing itself to KeptInstance gives the base this concrete type to work with. ClaimFirst and
// Release, which Awake and OnDestroy call, are not declared in this class.
class AudioManager final : public Component, public KeptInstance<AudioManager> {
 public:
  // An empty clip is tolerated: its Play_ method logs an error and plays nothing. A new sound
  // needs a field here, a Play_ method below, and a VisitAsset line and an Op entry in the source.
  Asset<AudioClip> gunPurchasedSound, levelCompleteSound, levelFailSound, alarmSound, enemyKilledSound,
      bombDiffusedSound, bombPlantedSound, doorOpenSound, doorNotOpenSound, typingSound, coinCounter, grenadeSound,
      medkitSound, noCashSound, nextWaveSound, timeRemaining30, zombieAttack, zombieDeath;
  Ref<AudioSource> buttonClickAudioSource;      // holds the click clip itself
  Ref<AudioSource> backgroundMusicAudioSource;  // set up in the scene, never driven from here
  Ref<AudioSource> miscAudioSource;             // every other effect, as overlapping one-shots

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;

  void Play_ButtonClickSound();
  void Play_GunPurchased() { PlayMisc(gunPurchasedSound); }
  void Play_LevelComplete() { PlayMisc(levelCompleteSound); }
  void Play_LevelFail() { PlayMisc(levelFailSound); }
  void Play_Alarm() { PlayMisc(alarmSound); }
  void Play_EnemyKilled() { PlayMisc(enemyKilledSound); }
  void Play_BombDiffused() { PlayMisc(bombDiffusedSound); }
  void Play_BombPlanted() { PlayMisc(bombPlantedSound); }
  void Play_DoorOpened() { PlayMisc(doorOpenSound); }
  void Play_DoorNotOpened() { PlayMisc(doorNotOpenSound); }
  void Play_TypingSound() { PlayMisc(typingSound); }
  void Play_CoinCounter() { PlayMisc(coinCounter); }
  void Play_Medkit() { PlayMisc(medkitSound); }
  void Play_Grenade() { PlayMisc(grenadeSound); }
  void Play_NoCash() { PlayMisc(noCashSound); }
  void Play_WaveSound() { PlayMisc(nextWaveSound); }
  void Play_30SecRemaining() { PlayMisc(timeRemaining30); }
  void Play_ZombieAttack() { PlayMisc(zombieAttack); }
  void Play_ZombieDeath() { PlayMisc(zombieDeath); }

 private:
  // Private, so that outside code cannot play arbitrary clips through the shared source.
  void PlayMisc(const Asset<AudioClip>& clip);
};

}  // namespace torvu
