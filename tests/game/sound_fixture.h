/*
 * Builds an AudioManager with two sources and synthesized tones in place of audio files, and reads
 * back the names of the clips that reached the null backend. The constructor makes one manager;
 * more can be made beside it.
 */
#pragma once
// An engine with a live AudioManager whose sources play into the null backend.
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/core/audio_manager.h"

namespace torvu::testing {

inline Asset<AudioClip> ToneClip(const std::string& name, float frequency) {
  ClipDescription description;
  description.frequency = frequency;
  description.duration = 0.1f;
  return Asset<AudioClip>("audio/" + name + ".json", AudioClip::Synthesize(description, name));
}

struct SoundFixture {
  // Comes first because it must exist before the constructor body creates game objects.
  Engine engine;
  AudioManager* manager = nullptr;

  SoundFixture() { manager = MakeManager("AudioManager", "click"); }

  // Static, so a test can make a second manager; clickName tells its click clip from the first
  // one's.
  static AudioManager* MakeManager(const std::string& name, const std::string& clickName) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(false);  // wired up before it wakes, as a scene would
    auto* click = object->AddComponent<AudioSource>();
    click->clip = ToneClip(clickName, 1200);
    // Keeps the source silent when the object wakes, so Played() holds nothing before a test
    // triggers a sound.
    click->playOnAwake = false;
    auto* misc = object->AddComponent<AudioSource>();
    misc->playOnAwake = false;
    auto* manager = object->AddComponent<AudioManager>();
    manager->buttonClickAudioSource = click;
    manager->miscAudioSource = misc;
    manager->typingSound = ToneClip("typing", 900);
    manager->gunPurchasedSound = ToneClip("purchase", 660);
    object->SetActive(true);
    return manager;
  }

  // Names are in the order of the backend's list; without a null backend the result is empty.
  std::vector<std::string> Played() {
    std::vector<std::string> names;
    if (NullAudioBackend* backend = AudioSystem::Get().nullBackend())
      for (const auto& request : backend->played()) names.push_back(request.clipName);
    return names;
  }
};

}  // namespace torvu::testing
