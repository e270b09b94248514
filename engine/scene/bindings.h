#pragma once
// A list of calls set up in a scene file (a component's operation with an
// optional argument) plus listeners added by code, invoked together.
#include <functional>
#include <string>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace torvu {

class Component;
class Object;
struct Operation;

enum class ArgKind { None, Bool, Int, Float, Text, Object };

// An operation's argument: nothing, a switch, a whole number, a number, a text or an object.
using OperationArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

struct Binding {
  Ref<Component> target;
  std::string operation;
  OperationArg argument;
  // Takes the value the control sends (a slider's value, a toggle's state) instead of `argument`.
  bool dynamic = false;
  // The operation, found once when the file loads, and the type of target it was
  // found on. A call made by code, or retargeted to another type since, is looked up by name.
  const Operation* resolved = nullptr;
  const std::type_info* resolvedOn = nullptr;
};

class Bindings {
 public:
  std::vector<Binding> calls;

  void AddListener(std::function<void()> listener) { listeners_.Add(std::move(listener)); }
  void RemoveAllListeners() { listeners_.RemoveAll(); }
  // Runs the scene's calls in order, then the listeners. `sent` is the control's value.
  void Invoke(const OperationArg& sent = {});

 private:
  Event<> listeners_;
};

}  // namespace torvu
