/*
 * Checks the single audio manager through the plays a null backend records: which copy survives,
 * which sounds restart and which overlap. Each test makes its own SoundFixture, which supplies the
 * engine and the first manager.
 */
#include "game/core/audio_manager.h"

#include <gtest/gtest.h>

#include "game/sound_fixture.h"

namespace torvu {
namespace {

TEST(AudioManager, FirstInstanceWinsAndKeepsItsClips) {
  testing::SoundFixture fixture;
  AudioManager* first = fixture.manager;
  // A Ref reads as null once its object is destroyed, so it can be checked later where a plain
  // pointer could not.
  Ref<GameObject> copy = testing::SoundFixture::MakeManager("AudioManagerCopy", "otherClick")->gameObject();
  fixture.engine.Step(1.0 / 60);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(copy.get(), nullptr) << "the later copy is destroyed";
  AudioManager::Instance()->Play_ButtonClickSound();
  EXPECT_EQ(fixture.Played(), (std::vector<std::string>{"click"}));
  EXPECT_EQ(first->gameObject()->scene(), World::kPersistentScene);
}

TEST(AudioManager, ClickRestartsWhileEffectsOverlap) {
  testing::SoundFixture fixture;
  AudioManager& audio = *AudioManager::Instance();
  audio.Play_ButtonClickSound();
  audio.Play_ButtonClickSound();
  audio.Play_GunPurchased();
  audio.Play_GunPurchased();
  EXPECT_EQ(fixture.Played(), (std::vector<std::string>{"click", "click", "purchase", "purchase"}));
  auto* backend = AudioSystem::Get().nullBackend();
  ASSERT_NE(backend, nullptr);
  // Four plays but three voices: the second click takes over the first one's voice, while the two
  // purchases each keep their own.
  EXPECT_EQ(backend->activeVoiceCount(), 3u) << "one click voice, two overlapping effects";
}

TEST(AudioManager, EffectWithoutClipIsLoggedNotPlayed) {
  testing::SoundFixture fixture;
  AudioManager::Instance()->Play_Alarm();
  EXPECT_TRUE(fixture.Played().empty());
}

}  // namespace
}  // namespace torvu
