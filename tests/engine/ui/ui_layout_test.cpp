/*
 * Checks how anchors, pivots, offsets and scale turn into rects, and in which order UiLayout lists
 * objects for drawing. The table of placements goes through RectTransform::ComputeRect, the other
 * tests through UiLayout::RectOf and Build. Expected rects are in canvas coordinates, not relative
 * to the parent, and are compared exactly, so the inputs are chosen to give whole numbers.
 */
#include "engine/ui/ui_layout.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace torvu::testing {
namespace {

// Anchors are fractions of the parent, and sizeDelta is added to the span between them. For "right
// half, pivot off centre" the span is 500 to 900, so the width is 400 - 100 = 300. The pivot lies
// at 900 - 4 = 896 on the right edge, giving x = 896 - 300 = 596. For "size shrunk below zero" the
// width 800 - 900 is raised to 0 before the pivot is applied, so x is 500 and not 550.
struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;
};

// Inside a parent at x 100..900, y 50..650 (y grows downwards).
const PlacementCase kPlacements[] = {
    {"centred default", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {450, 300, 100, 100}},
    {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 70, 30, 40}},
    {"bottom-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {840, 590, 50, 50}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60, 780, 580}},
    {"top band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {100, 55, 800, 80}},
    {"right half, pivot off centre", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-4, 0}, {-100, 0}, {596, 50, 300, 600}},
    {"size shrunk below zero", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-900, 0}, {500, 50, 0, 600}},
};

class PlacementTest : public UiFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, AnchorsAndOffsetsPlaceTheRectInItsParent) {
  const PlacementCase& c = GetParam();
  GameObject* parent = Add(canvas, "Parent", {100, 50, 800, 600});
  // Built by hand because Add would pin the anchors and pivot to the top-left corner, and those
  // are what varies here.
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&parent->transform(), false);
  auto* placement = child->AddComponent<RectTransform>();
  placement->anchorMin = c.anchorMin;
  placement->anchorMax = c.anchorMax;
  placement->pivot = c.pivot;
  placement->anchoredPosition = c.anchoredPosition;
  placement->sizeDelta = c.sizeDelta;
  EXPECT_EQ(placement->ComputeRect(), c.expected);
}

// Test names may hold only letters, digits and underscores, so "top-left corner" becomes
// "top_left_corner". Case names must still differ after this change.
INSTANTIATE_TEST_SUITE_P(UiLayout, PlacementTest, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

using UiLayoutTest = UiFixture;

TEST_F(UiLayoutTest, TheCanvasIsItsReferenceResolutionAndPlainObjectsFillTheirParent) {
  canvas->GetComponent<Canvas>()->referenceResolution = {800, 600};
  GameObject* group = GameObject::Create("Group");  // no RectTransform
  group->transform().SetParent(&canvas->transform(), false);
  GameObject* corner = Add(group, "Corner", {0, 0, 80, 60});
  // Anchored to the bottom-right of the group, so its position reveals the group's size: (800,
  // 600) if the group fills the canvas, (0, 0) if it had no size.
  corner->GetComponent<RectTransform>()->anchorMin = corner->GetComponent<RectTransform>()->anchorMax = {1, 1};

  EXPECT_EQ(UiLayout::RectOf(canvas), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(UiLayout::RectOf(group), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(UiLayout::RectOf(corner), (Rect{800, 600, 80, 60}));
}

TEST_F(UiLayoutTest, ScaleShrinksAnObjectAndItsChildrenAboutItsPivot) {
  GameObject* panel = Add(canvas, "Panel", {100, 50, 800, 600});
  panel->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  panel->GetComponent<RectTransform>()->anchoredPosition = {500, 350};  // same place, pivot at its centre
  GameObject* child = Add(panel, "Child", {10, 20, 30, 40});
  ASSERT_EQ(UiLayout::RectOf(child), (Rect{110, 70, 30, 40}));

  // The pivot stays at (500, 350) while the panel halves to 400x300, so its corner moves to (300,
  // 200). The child's offset halves too, from (10, 20) to (5, 10), which puts it at (305, 210).
  panel->transform().localScale = {0.5f, 0.5f, 1};
  EXPECT_EQ(UiLayout::RectOf(panel), (Rect{300, 200, 400, 300}));
  EXPECT_EQ(UiLayout::RectOf(child), (Rect{305, 210, 15, 20}));

  panel->transform().localScale = {0, 0, 1};  // a popup that has not grown in yet
  EXPECT_EQ(UiLayout::RectOf(child).width, 0);
}

TEST_F(UiLayoutTest, DrawOrderIsCanvasSortingOrderThenDepthFirst) {
  GameObject* front = MakeCanvas("Front", 5);  // made second, drawn last
  GameObject* a = Add(canvas, "A", {0, 0, 10, 10});
  Add(a, "A1", {0, 0, 10, 10});
  Add(canvas, "B", {0, 0, 10, 10});
  Add(front, "F", {0, 0, 10, 10});
  // An inactive object takes its whole subtree out of the list, even though UnderHidden is not
  // switched off itself.
  GameObject* hidden = Add(canvas, "Hidden", {0, 0, 10, 10});
  Add(hidden, "UnderHidden", {0, 0, 10, 10});
  hidden->SetActive(false);
  GameObject* back = MakeCanvas("Back", -1);
  GameObject* off = MakeCanvas("Off", 9);
  // Order 9 would put this canvas last, but a disabled Canvas component leaves it out altogether.
  off->GetComponent<Canvas>()->SetEnabled(false);

  std::vector<std::string> order;
  // Items come back to front: canvases with orders -1, 0 and 5, each followed by its own tree. The
  // canvas roots are items themselves.
  for (const UiDrawItem& item : engine.Use<UiLayout>().Build()) order.push_back(World::PathOf(item.object));
  EXPECT_EQ(order, (std::vector<std::string>{"Back", "Canvas", "Canvas/A", "Canvas/A/A1", "Canvas/B", "Front",
                                             "Front/F"}));
  (void)back;
}

}  // namespace
}  // namespace torvu::testing
