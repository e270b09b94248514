// A wave enemy's health bar follows its head across the screen and hides
// while the head is behind the camera.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/waves/world_health_bar.h"

namespace torvu {
namespace {

class HealthBarOverHead : public ::testing::Test {
 protected:
  HealthBarOverHead() {
    GameObject* view = GameObject::Create("Main Camera");
    view->tag = "MainCamera";
    view->AddComponent<Camera>();
    head = GameObject::Create("HealthCanvas");
    head->AddComponent<Canvas>();
    GameObject* frame = GameObject::Create("Frame");
    frame->transform().SetParent(&head->transform(), false);
    bar = frame->AddComponent<RectTransform>();
    head->AddComponent<WorldHealthBar>()->bar = bar;
  }
  // The position alone changes nothing on screen; the bar is placed or hidden while the engine
  // steps, so one frame must run before a test reads it.
  void At(Vector3 where) {
    head->transform().SetPosition(where);
    engine.Step(1.0 / 60);
  }

  // Must stay a member: members are built before the constructor body runs, so the engine exists
  // by the time the objects are created.
  Engine engine;
  GameObject* head = nullptr;
  RectTransform* bar = nullptr;
};

TEST_F(HealthBarOverHead, SitsWhereTheCameraSeesTheHead) {
  At({0, 0, 10});
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_NEAR(bar->anchorMin.x, 0.5f, 1e-4f);
  EXPECT_NEAR(bar->anchorMin.y, 0.5f, 1e-4f);
  // Anchors are fractions of the canvas with 0.5 as the centre, so a head up and to the right
  // moves x above and y below that.
  At({2, 3, 10});
  EXPECT_GT(bar->anchorMin.x, 0.5f) << "right of the centre";
  EXPECT_LT(bar->anchorMin.y, 0.5f) << "above the centre: the canvas counts down from the top";
  EXPECT_EQ(bar->anchorMin, bar->anchorMax);
}

TEST_F(HealthBarOverHead, HidesBehindTheCameraAndOffScreenAndComesBack) {
  At({0, 0, -10});
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  // In front of the camera this time, but about 89 degrees to the side, so only the screen bounds
  // can hide the bar.
  At({500, 0, 10});
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  At({0, 0, 10});
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace torvu
