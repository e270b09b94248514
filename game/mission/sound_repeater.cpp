/*
 * Waits for the game-start event, plays the mode's own sound after a short delay, then goes over
 * to repeated random picks from the pool. The clips share one audio source, so a new clip takes
 * the place of the one before it. Disabling removes the event handler and cancels the pending
 * calls.
 */
#include "game/mission/sound_repeater.h"

#include "engine/core/component_log.h"
#include "engine/core/random.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/mission/hud_menu_manager.h"

namespace torvu {
namespace {
constexpr float kMainSoundDelay = 1.5f;
}

void SoundRepeater::OnEnable() { HudMenuManager::onGameStart().Add(this, &SoundRepeater::OnGameStart); }

void SoundRepeater::OnDisable() {
  HudMenuManager::onGameStart().Remove(this, &SoundRepeater::OnGameStart);
  // Drops a main sound that is still waiting as well as the repeating clips, whichever stage was
  // reached.
  CancelInvoke();
}

void SoundRepeater::OnGameStart() { Invoke(&SoundRepeater::PlayMainSound, kMainSoundDelay); }

void SoundRepeater::PlayMainSound() {
  PlayClip(mainModeSound);
  // With delayTime at its default of 3 the clips come every 3, 4 or 5 s.
  const int extra = Random::Presentation().Range(0, 3);  // once per mission: the interval stays
  InvokeRepeating(&SoundRepeater::PlayRandomClip, startTime, delayTime + static_cast<float>(extra));
}

void SoundRepeater::PlayRandomClip() {
  if (const Asset<AudioClip>* clip = Random::Presentation().Pick(audioClips)) PlayClip(*clip);
}

void SoundRepeater::PlayClip(const Asset<AudioClip>& clip) {
  AudioSource* source = audioSource.get();
  if (!source) {
    LogError(this, "has no audio source to play on");
    return;
  }
  source->clip = clip;
  source->Play();
}

void SoundRepeater::VisitFields(FieldVisitor& v) {
  v.Field("audioSource", audioSource, FieldNeed::Required);
  v.Field("startTime", startTime);
  v.Field("delayTime", delayTime);
  v.Field("mainModeSound", mainModeSound);
  v.Field("audioClips", audioClips);
}

TORVU_COMPONENT(SoundRepeater) {
  type.Rule([](const SoundRepeater& repeater, TableCheck& check) { check.NotEmpty("audioClips", repeater.audioClips); });
}

}  // namespace torvu
