#pragma once
// The interface sounds the menus play, skipped when no sound player is up.
#include "game/core/audio_manager.h"

namespace torvu {

inline void PlayClickSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_ButtonClickSound();
}
inline void PlayNoCashSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_NoCash();
}
inline void PlayPurchaseSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_GunPurchased();
}

}  // namespace torvu
