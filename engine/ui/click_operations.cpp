/*
 * Goes through the click bindings of an object's enabled buttons, either to name each call or to
 * look for a particular one. Both public functions use ForEachCall and ArgumentText, so the
 * argument text that ClickOperationsOf prints is the same text that ClickCalls compares with.
 */
#include "engine/ui/click_operations.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "engine/ui/button.h"

namespace torvu {

namespace {
std::string ArgumentText(const OperationArg& argument) {
  return std::visit(
      [](const auto& value) -> std::string {
        using A = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<A, std::monostate>) return {};
        else if constexpr (std::is_same_v<A, bool>) return value ? "true" : "false";
        else if constexpr (std::is_same_v<A, int>) return std::to_string(value);
        else if constexpr (std::is_same_v<A, float>) {
          char buffer[32];
          // Negative zero equals zero, so it is written as "0" and not "-0". The shortest exact
          // form is used, such as "0.5" or "2", and to_chars adds no terminator, hence the length
          // taken from result.ptr.
          auto result = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0f : value);
          return std::string(buffer, result.ptr);
        } else if constexpr (std::is_same_v<A, std::string>) return value;
        else {
          // What is left are the object references, which are shown by object name.
          const GameObject* object = ArgumentObject(value);
          return object ? object->name : "null";
        }
      },
      argument);
}

// An empty string still counts as an argument: such a call is listed with "()", one without an
// argument has no parentheses.
bool HasArgument(const Binding& call) { return !std::holds_alternative<std::monostate>(call.argument); }

// The registered names of the target's type and of the types it extends, most derived first.
std::vector<std::string> ClassNamesOf(const Component& target) {
  std::vector<std::string> names;
  // Climbs by the name of the base type and stops when the registry finds none.
  for (const ComponentType* type = Registry::Get().Of(target); type; type = Registry::Get().Find(type->base))
    names.push_back(type->name);
  return names;
}

// Calls whose target is null are skipped, so `visit` always gets a live component.
template <class Visit>
void ForEachCall(const GameObject& object, Visit visit) {
  for (const Button* button : object.GetComponents<Button>())
    if (button->enabled())
      for (const Binding& call : button->onClick.calls)
        if (const Component* target = call.target.get()) visit(*target, call);
}
}  // namespace

std::vector<std::string> ClickOperationsOf(const GameObject& object) {
  std::vector<std::string> operations;
  ForEachCall(object, [&](const Component& target, const Binding& call) {
    std::vector<std::string> names = ClassNamesOf(target);
    // The first name is the target's own type; "?" stands in when the registry does not know it.
    std::string named = (names.empty() ? std::string("?") : names.front()).append(".").append(call.operation);
    if (HasArgument(call)) named.append("(").append(ArgumentText(call.argument)).append(")");
    operations.push_back(std::move(named));
  });
  return operations;
}

bool ClickCalls(const GameObject& object, std::string_view classOperation,
                const std::optional<std::string>& argument) {
  // Split at the last dot, so the operation itself cannot contain one. A text without a dot
  // matches nothing.
  std::size_t dot = classOperation.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string_view className = classOperation.substr(0, dot);
  std::string_view operation = classOperation.substr(dot + 1);
  bool calls = false;
  ForEachCall(object, [&](const Component& target, const Binding& call) {
    // ForEachCall cannot be stopped early, so once a match is found the remaining calls are just
    // passed over.
    if (calls || call.operation != operation) return;
    // Without a requested argument any call of the operation matches. With one, even an empty one,
    // a call that has no argument does not.
    if (argument && (!HasArgument(call) || ArgumentText(call.argument) != *argument)) return;
    for (const std::string& name : ClassNamesOf(target))
      if (name == className) calls = true;
  });
  return calls;
}

}  // namespace torvu
