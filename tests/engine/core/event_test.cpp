/*
 * Checks the order in which Event calls its handlers, and what happens when a handler adds or
 * removes handlers during a raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace torvu {
namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnStatus(bool up) { log->push_back(name + (up ? "+" : "-")); }
};

TEST(Event, RaisesInOrderOfAddingAndRemovesByMember) {
  std::vector<std::string> log;
  Listener a{&log, "a"}, b{&log, "b"};
  Event<bool> changed;
  changed.Add(&a, &Listener::OnStatus);
  changed.Add(&b, &Listener::OnStatus);
  changed.Raise(true);
  changed.Remove(&a, &Listener::OnStatus);
  changed.Raise(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "b-"}));
}

TEST(Event, RemovingWhileRaisingSkipsTheRemovedAndAddedWaitsForNextRaise) {
  std::vector<std::string> log;
  Event<> fired;
  // Captured by reference, so the first handler sees the id assigned below and not this 0.
  HandlerId second = 0;
  fired.Add([&] {
    log.push_back("first");
    fired.Remove(second);
    // Each raise adds one more "late" that must wait its turn, so the second raise logs it once.
    fired.Add([&] { log.push_back("late"); });
  });
  second = fired.Add([&] { log.push_back("second"); });
  fired.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  fired.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, HandlerRemovingAllIncludingItselfIsSafe) {
  int calls = 0;
  Event<> fired;
  fired.Add([&] {
    ++calls;
    // Drops the second handler before its turn, so calls stays at 1 through both raises.
    fired.RemoveAll();
  });
  fired.Add([&] { ++calls; });
  fired.Raise();
  fired.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace torvu
