/*
 * Checks that RestartTweenAnimation replays the text reveals of a panel's labels each time the
 * panel is switched on. It gathers the tweens of the active labels into listOfAnimations at the
 * first showing and restarts those later, so a label activated afterwards is not picked up.
 */
#include "game/presentation/restart_tween_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "packages/tween/tween_animation.h"

namespace torvu {
namespace {

class TweenRestart : public ::testing::Test {
 protected:
  struct TextTween {
    Text* label;
    TweenAnimation* tween;
  };
  TextTween Label(const char* name, GameObject* parent, const char* text) {
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform());
    auto* label = object->AddComponent<Text>();
    auto* tween = object->AddComponent<TweenAnimation>();
    tween->text = text;
    tween->duration = 0.5f;
    // Without autoplay, a reveal that runs can only have been started by the restarter.
    tween->autoPlay = false;
    return {label, tween};
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  Engine engine;
};

TEST_F(TweenRestart, EachShowingOfThePanelRevealsItsActiveLabelsFromTheStart) {
  GameObject* panel = GameObject::Create("RewardPanel");
  panel->SetActive(false);
  TextTween title = Label("Title", panel, "WELL DONE");
  TextTween hidden = Label("Hint", panel, "HINT");
  // Switched off before the panel first shows, so this tween must be left out of the list.
  hidden.label->gameObject()->SetActive(false);
  auto* restarter = panel->AddComponent<RestartTweenAnimation>();
  panel->SetActive(true);
  ASSERT_EQ(restarter->listOfAnimations.size(), 1u);
  EXPECT_EQ(restarter->listOfAnimations[0].get(), title.tween);
  // One second, twice the tween's duration, so the text is complete before the restart.
  Frames(60);
  EXPECT_EQ(title.label->text, "WELL DONE");
  panel->SetActive(false);
  panel->SetActive(true);
  // 6 frames are 0.1 s of 0.5 s; a fifth of the nine characters is 1.8, hence some text but fewer
  // than three characters.
  Frames(6);  // a fifth of the way: the reveal has begun again
  EXPECT_FALSE(title.label->text.empty());
  EXPECT_LT(title.label->text.size(), 3u);
  // A reverse search limited to position 0 is a prefix test: the text shown must be the beginning
  // of the full one.
  EXPECT_EQ(std::string("WELL DONE").rfind(title.label->text, 0), 0u);
  hidden.label->gameObject()->SetActive(true);
  Destroy(title.label->gameObject());
  Frames(1);
  panel->SetActive(false);
  panel->SetActive(true);  // a tween gone since is passed over
  EXPECT_FALSE(hidden.tween->isPlaying());
}

}  // namespace
}  // namespace torvu
