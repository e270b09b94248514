/*
 * Checks tweens from the bare object up to the scene component. A tween is built with a setter,
 * started by Play and moved on by engine steps of 1/60 s, so frame counts stand for exact times:
 * 30 frames are half a second. Play writes the starting value at once, and the caller has to keep
 * the shared pointer for the tween to go on. TweenAnimation wraps the same behaviour and starts
 * when its object is switched on, so those tests set their fields on an inactive object first.
 */
#include "packages/tween/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "packages/tween/tween_animation.h"
#include "packages/tween/tween_system.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

class TweenTest : public ::testing::Test {
 protected:
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(kFrame);
  }
  // The result must be kept by the caller, as a tween that nobody owns stops. Writes are counted
  // so that a test can tell a repeated text from a new one.
  std::shared_ptr<Tween> Reveal(const std::string& text, float seconds) {
    return Tween::TextReveal(text, seconds, [this](const std::string& shown) {
      label_ = shown;
      ++writes_;
    });
  }

  Engine engine_;
  // Not empty, so that a reveal which fails to write its empty start is noticed.
  std::string label_ = "old text";
  int writes_ = 0;
};

struct RevealCase {
  int frames;  // of 1/60 s into a 1 s reveal
  std::string shown;
};

class RevealAtFractions : public TweenTest, public ::testing::WithParamInterface<RevealCase> {};

// Ten characters, four of them two bytes long: counting bytes would cut one in half.
TEST_P(RevealAtFractions, ShowsThatShareOfTheCharacters) {
  auto reveal = Reveal("Çà va, été", 1);
  reveal->Play();
  RunFrames(GetParam().frames);
  EXPECT_EQ(label_, GetParam().shown);
}

// The share is rounded down to whole characters: 15 frames are a quarter of ten, 2.5, and show
// two. Zero frames show what Play alone writes, and 90 frames run past the end, where the full
// text stays.
INSTANTIATE_TEST_SUITE_P(Fractions, RevealAtFractions,
                         ::testing::Values(RevealCase{0, ""}, RevealCase{5, ""}, RevealCase{6, "Ç"},
                                           RevealCase{15, "Çà"}, RevealCase{30, "Çà va"},
                                           RevealCase{54, "Çà va, ét"}, RevealCase{60, "Çà va, été"},
                                           RevealCase{90, "Çà va, été"}));

TEST_F(TweenTest, RevealWritesOnlyWhenACharacterIsAdded) {
  auto reveal = Reveal("abc", 1);
  reveal->Play();
  RunFrames(60);
  // Sixty frames pass but the text changes just three times after the empty start, so the setter
  // is not called for unchanged text.
  EXPECT_EQ(writes_, 4);  // "", "a", "ab", "abc"
}

TEST_F(TweenTest, PauseStandsStillAndPlayGoesOn) {
  auto reveal = Reveal("0123456789", 1);
  reveal->Play();
  RunFrames(30);
  reveal->Pause();
  RunFrames(120);
  EXPECT_EQ(label_, "01234");
  EXPECT_FALSE(reveal->isPlaying());
  reveal->Play();
  RunFrames(12);
  // The two paused seconds do not count: 30 + 12 frames are 0.7 s, seven characters of ten.
  EXPECT_EQ(label_, "0123456");
}

TEST_F(TweenTest, RestartBeginsAgainFromNothing) {
  bool completed = false;
  auto reveal = Reveal("0123456789", 1);
  reveal->onComplete.Add([&completed] { completed = true; });
  reveal->Play();
  RunFrames(60);
  ASSERT_TRUE(completed);
  reveal->Play();  // a finished tween stays finished
  RunFrames(1);
  EXPECT_EQ(label_, "0123456789");
  completed = false;
  // Unlike Play, Restart works on a finished tween. It writes the empty text before any frame
  // runs.
  reveal->Restart();
  EXPECT_EQ(label_, "");
  RunFrames(30);
  EXPECT_EQ(label_, "01234");
  EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOnce) {
  int completions = 0;
  auto reveal = Reveal("Hello", 2);
  reveal->onComplete.Add([&completions] { ++completions; });
  reveal->Play();
  RunFrames(10);
  reveal->Complete();
  EXPECT_EQ(label_, "Hello");
  EXPECT_TRUE(reveal->isComplete());
  reveal->Complete();
  // 200 frames are longer than the whole 2 s reveal, so a tween still running after Complete would
  // finish a second time in here.
  RunFrames(200);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ScaledTimeStandsStillWhileRealTimeGoesOn) {
  float scaled = 0, real = 0;
  auto scaledTween = Tween::Float(0, 10, 1, [&scaled](float v) { scaled = v; });
  auto realTween = Tween::Float(0, 10, 1, [&real](float v) { real = v; });
  realTween->SetRealTime(true);
  scaledTween->Play();
  realTween->Play();
  Time::SetTimeScale(0);
  RunFrames(30);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(real, 5, 1e-3);
  Time::SetTimeScale(0.5f);
  // Half a second at half speed is 0.25 s of scaled time, hence 2.5 out of 10. The real-time tween
  // has had its full second by now.
  RunFrames(30);
  EXPECT_NEAR(scaled, 2.5f, 1e-3);
  EXPECT_FLOAT_EQ(real, 10);
}

struct EaseCase {
  Ease ease;
  // The eased share of the way at half the time. OutQuad gives 0.75, so from 10 to 20 the value is
  // 17.5 there.
  float atHalf;
};

class FloatEases : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(FloatEases, ShapeTheWayBetweenFromAndTo) {
  float value = -1;
  auto tween = Tween::Float(10, 20, 1, [&value](float v) { value = v; }, GetParam().ease);
  tween->Play();
  EXPECT_FLOAT_EQ(value, 10);
  RunFrames(30);
  EXPECT_NEAR(value, 10 + 10 * GetParam().atHalf, 1e-3);
  RunFrames(30);
  EXPECT_FLOAT_EQ(value, 20);
}

INSTANTIATE_TEST_SUITE_P(Eases, FloatEases,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::OutQuad, 0.75f},
                                           EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::InOutQuad, 0.5f}));

TEST_F(TweenTest, DelayHoldsTheStartAndYoyoComesBack) {
  float value = -1;
  auto tween = Tween::Float(0, 1, 0.5f, [&value](float v) { value = v; });
  // The delay takes 30 frames and each loop another 30. With Yoyo the second loop runs backwards,
  // so the tween ends at its start value after 90 frames.
  tween->SetDelay(0.5f).SetLoops(2, LoopType::Yoyo).Play();
  RunFrames(15);
  EXPECT_FLOAT_EQ(value, 0);
  RunFrames(30);  // 0.25 s into the way out
  EXPECT_NEAR(value, 0.5f, 1e-3);
  RunFrames(30);  // 0.25 s into the way back
  EXPECT_NEAR(value, 0.5f, 1e-3);
  RunFrames(15);
  EXPECT_FLOAT_EQ(value, 0);
  EXPECT_TRUE(tween->isComplete());
}

TEST_F(TweenTest, ATweenNobodyKeepsStops) {
  int writes = 0;
  auto tween = Tween::Float(0, 1, 1, [&writes](float) { ++writes; });
  tween->Play();
  // The system does not keep the tween alive: with the last owner gone it stops and leaves the
  // active count.
  tween.reset();
  RunFrames(10);
  EXPECT_EQ(writes, 1);  // the value at the start, nothing after
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

TEST_F(TweenTest, AnEndingTweenMayStartTheNext) {
  float second = 0;
  auto next = Tween::Float(0, 1, 0.5f, [&second](float v) { second = v; });
  // A tween without a setter is allowed and serves here as a plain timer.
  auto first = Tween::Float(0, 1, 0.5f, nullptr);
  // Play is called while the system is still moving tweens on, so a tween may be added in the
  // middle of that pass. The new one starts at 0 and takes none of the current frame's time.
  first->onComplete.Add([&next] { next->Play(); });
  first->Play();
  RunFrames(30);
  EXPECT_FLOAT_EQ(second, 0);
  RunFrames(15);
  EXPECT_NEAR(second, 0.5f, 1e-3);
}

// ---- Scene component ----

TEST_F(TweenTest, AnimationPlaysItsTextFromTheStartWhenSwitchedOn) {
  GameObject* label = GameObject::Create("RewardText");
  label->SetActive(false);
  auto* animation = label->AddComponent<TweenAnimation>();
  animation->SetTextTarget([this](const std::string& shown) { label_ = shown; });
  animation->duration = 0.5f;
  int completions = 0;
  animation->onComplete.AddListener([&completions] { ++completions; });

  animation->text = "250";
  label->SetActive(true);
  EXPECT_EQ(label_, "");
  RunFrames(30);
  EXPECT_EQ(label_, "250");
  EXPECT_EQ(completions, 1);

  // The text is read again at each switch-on, and the reveal restarts from nothing: half of the
  // 0.5 s shows two of the four characters.
  animation->text = "1000";
  label->SetActive(false);
  label->SetActive(true);
  RunFrames(15);
  EXPECT_EQ(label_, "10");
  label->SetActive(false);
  RunFrames(60);
  EXPECT_EQ(label_, "10") << "switched off, it stands still";
}

// With no text target set, the animation writes to the Text on its own object and replaces the
// placeholder as soon as it is switched on.
TEST_F(TweenTest, AnimationRevealsTheLabelOnItsObject) {
  GameObject* object = GameObject::Create("Objective");
  object->SetActive(false);
  auto* label = object->AddComponent<Text>();
  label->text = "placeholder";
  auto* animation = object->AddComponent<TweenAnimation>();
  animation->text = "Go";
  animation->duration = 0.2f;
  object->SetActive(true);
  EXPECT_EQ(label->text, "");
  RunFrames(6);
  EXPECT_EQ(label->text, "G");
  // The label goes at half of the 12-frame reveal, while the animation on the same object stays
  // and would have its last character to write.
  Destroy(label);
  RunFrames(6);  // the label went first: nothing left to write to, nothing breaks
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(TweenTest, ScaleAnimationPulsesAndComesBack) {
  GameObject* button = GameObject::Create("DailyReward");
  button->SetActive(false);
  auto* pulse = button->AddComponent<TweenAnimation>();
  pulse->animationType = TweenAnimationType::Scale;
  pulse->endScale = {2, 2, 2};
  pulse->duration = 0.5f;
  // -1 repeats without end, so the pulse is still playing after a full round of 60 frames: 30 from
  // scale 1 to 2 and 30 back.
  pulse->loops = -1;
  pulse->loopType = LoopType::Yoyo;
  button->SetActive(true);
  RunFrames(15);
  EXPECT_NEAR(button->transform().localScale.x, 1.5f, 1e-3);
  RunFrames(30);
  EXPECT_NEAR(button->transform().localScale.x, 1.5f, 1e-3);
  RunFrames(15);
  EXPECT_NEAR(button->transform().localScale.x, 1.0f, 1e-3);
  EXPECT_TRUE(pulse->isPlaying());
}

}  // namespace
}  // namespace torvu
