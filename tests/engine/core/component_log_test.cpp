/*
 * Checks the exact text logged when a component throws from Start, from Update or from a delayed
 * call. TextTyper fails in the way its fault field says, a log sink collects the error lines, and
 * after one engine step the first line must equal the text of the case. The label sits two parents
 * deep, so the message has to spell out the whole path.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {
namespace {

// How a label on Canvas/Popup/Label fails.
enum class Fault { Start, Update, DelayedCall, DelayedCallThrowingAnything, DelayedCallDestroyingItsObject };

struct TextTyper : Component {
  Fault fault = Fault::Update;
  void Start() override {
    if (fault == Fault::Start) throw std::runtime_error("broken");
    // A delay of 0 makes the call due within the single step the test runs.
    if (fault == Fault::DelayedCall) Invoke("type", [] { throw std::runtime_error("broken"); }, 0);
    // An int carries no message, so the expected line stops after "failed".
    if (fault == Fault::DelayedCallThrowingAnything) Invoke("type", [] { throw 7; }, 0);
    if (fault == Fault::DelayedCallDestroyingItsObject)
      Invoke("type", [this] {
        // Once this returns the component is gone, so the lambda must not touch this again, and
        // the log line can no longer name type or path.
        Engine::Get().world().DestroyImmediate(gameObject());
        throw std::runtime_error("broken");
      }, 0);
  }
  void Update() override {
    if (fault == Fault::Update) throw std::runtime_error("broken");
  }
};

struct FaultCase {
  Fault fault;
  const char* line;
};

class AFailure : public ::testing::TestWithParam<FaultCase> {};

TEST_P(AFailure, IsLoggedWithTheComponentTypeAndTheObjectPath) {
  std::vector<std::string> errors;
  Log::SetSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  {
    Engine engine;
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* popup = GameObject::Create("Popup");
    GameObject* label = GameObject::Create("Label");
    popup->transform().SetParent(&canvas->transform());
    label->transform().SetParent(&popup->transform());
    // Set after AddComponent but before the step, in time for Start to read it.
    label->AddComponent<TextTyper>()->fault = GetParam().fault;
    engine.Step(1.0 / 60);
  }
  // The sink holds a reference to the local errors, so it must be removed before the test returns.
  Log::SetSink({});
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AFailure,
    ::testing::Values(FaultCase{Fault::Start, "TextTyper on 'Canvas/Popup/Label': Start failed: broken"},
                      FaultCase{Fault::Update, "TextTyper on 'Canvas/Popup/Label': Update failed: broken"},
                      FaultCase{Fault::DelayedCall, "TextTyper on 'Canvas/Popup/Label': a delayed call failed: broken"},
                      FaultCase{Fault::DelayedCallThrowingAnything,
                                "TextTyper on 'Canvas/Popup/Label': a delayed call failed"},
                      FaultCase{Fault::DelayedCallDestroyingItsObject,
                                "a delayed call failed: broken (its component is gone)"}));

}  // namespace
}  // namespace torvu
