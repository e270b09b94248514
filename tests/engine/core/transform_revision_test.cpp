/*
 * Checks the revision number that tells whether a transform's place in the world may have changed.
 * A child under a parent is asked for its revision before and after a change to either of them,
 * first through a table of single changes and then across two RevisionScan scopes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

class TransformRevision : public ::testing::Test {
 protected:
  // Declared first because members are built in order, and the objects below are created within
  // this engine's run.
  Engine engine;
  Transform& parent = GameObject::Create("Parent")->transform();
  Transform& child = GameObject::Create("Child")->transform();
  void SetUp() override { child.SetParent(&parent, false); }
};

TEST_F(TransformRevision, StaysWhileNothingMovesAndChangesWithAnyFieldOfItOrItsParents) {
  struct Case {
    const char* what;
    void (*change)(Transform& parent, Transform& child);
  };
  const Case cases[] = {
      {"own position set directly", [](Transform&, Transform& c) { c.localPosition.x += 1; }},
      {"own rotation", [](Transform&, Transform& c) { c.localRotation = Quaternion::Euler({0, 30, 0}); }},
      {"own scale", [](Transform&, Transform& c) { c.localScale.z = 2; }},
      {"parent's position", [](Transform& p, Transform&) { p.localPosition.y = 3; }},
      {"parent's rotation", [](Transform& p, Transform&) { p.SetRotation(Quaternion::Euler({10, 0, 0})); }},
      {"parent's scale", [](Transform& p, Transform&) { p.localScale = {2, 2, 2}; }},
      {"taken from its parent", [](Transform&, Transform& c) { c.SetParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    // Puts the child back under its parent for each case. The other changes are not undone, so
    // each case has to set something new.
    child.SetParent(&parent, false);
    const std::uint64_t before = child.WorldRevision();
    // Asking must not itself change the number.
    EXPECT_EQ(child.WorldRevision(), before) << c.what;
    c.change(parent, child);
    const std::uint64_t after = child.WorldRevision();
    EXPECT_NE(after, before) << c.what;
    EXPECT_EQ(child.WorldRevision(), after) << c.what;
  }
  EXPECT_NE(parent.WorldRevision(), child.WorldRevision()) << "no two transforms share a revision";
}

TEST_F(TransformRevision, AScanWorksEachOutOnceAndTheNextScanSeesChanges) {
  const std::uint64_t before = child.WorldRevision();
  {
    const Transform::RevisionScan scan;
    EXPECT_EQ(child.WorldRevision(), before);
  }
  // Falls between the two scans: a result remembered from the first would hide this move from the
  // second.
  parent.localPosition.x = 4;
  {
    const Transform::RevisionScan scan;
    const std::uint64_t moved = child.WorldRevision();
    EXPECT_NE(moved, before);
    EXPECT_EQ(child.WorldRevision(), moved);
  }
}

}  // namespace
}  // namespace torvu
