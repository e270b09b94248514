/*
 * Keeps the table of component types and runs their operations by name or by an operation already
 * found. A call looks up the target's type, searches it and its bases for the operation, converts
 * the argument, checks its kind and only then runs it. Failures come back as false with a message,
 * which Bindings::Invoke logs before going on to its next binding.
 */
#include "engine/scene/registry.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {

// Expects an argument already normalised: a whole number does not fit Float here. The check
// matters because the wrappers made by TypeBuilder use std::get, which throws on another kind.
bool ArgumentFits(ArgKind kind, const OperationArg& argument) {
  switch (kind) {
    case ArgKind::None:
      return true;  // an argument given to an operation that takes none is ignored
    case ArgKind::Bool:
      return std::holds_alternative<bool>(argument);
    case ArgKind::Int:
      return std::holds_alternative<int>(argument);
    case ArgKind::Float:
      return std::holds_alternative<float>(argument);
    case ArgKind::Text:
      return std::holds_alternative<std::string>(argument);
    case ArgKind::Object:
      return std::holds_alternative<Ref<Object>>(argument) || std::holds_alternative<std::monostate>(argument);
  }
  return false;
}

// For Float, the int 3 becomes 3.0f. Nothing is converted the other way, so 3.5f for Int stays a
// float and is then refused by ArgumentFits.
OperationArg NormalisedArgument(ArgKind kind, const OperationArg& argument) {
  if (kind == ArgKind::Object && std::holds_alternative<std::monostate>(argument)) return Ref<Object>();
  if (kind == ArgKind::Float && std::holds_alternative<int>(argument)) return static_cast<float>(std::get<int>(argument));
  return argument;
}

// A reference to a component also gives null, as the cast accepts game objects only.
GameObject* ArgumentObject(const OperationArg& argument) {
  const auto* object = std::get_if<Ref<Object>>(&argument);
  return object ? dynamic_cast<GameObject*>(object->get()) : nullptr;
}

Registry& Registry::Get() {
  // Created on first use, so static initialisers in other sources can register types in whatever
  // order they run.
  static Registry registry;
  return registry;
}

ComponentType& Registry::Add(std::string name, std::type_index type,
                             std::function<std::unique_ptr<Component>()> create) {
  // Each type is allocated on its own, so its address survives growth of the vector. Both maps
  // point at it, and the name map's keys view its name, which must therefore not change. For a
  // repeated name or class, emplace keeps the earlier entry.
  types_.push_back(std::make_unique<ComponentType>(ComponentType{std::move(name), type, std::move(create), {}}));
  const ComponentType* added = types_.back().get();
  byName_.emplace(added->name, added);
  byType_.emplace(added->type, added);
  return *types_.back();
}

const ComponentType* Registry::Find(std::string_view name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

const ComponentType* Registry::Find(std::type_index type) const {
  auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second;
}

const Operation* ComponentType::FindOperation(std::string_view operation) const {
  // The type's own operations come first, so one with the same name as a base's hides it.
  // typeid(void) marks the end of the chain, and an unregistered base ends it too. The result
  // points into the operations vector, so adding operations later can invalidate it.
  for (const ComponentType* t = this; t;) {
    for (const auto& op : t->operations)
      if (op.name == operation) return &op;
    t = t->base == typeid(void) ? nullptr : Registry::Get().Find(t->base);
  }
  return nullptr;
}

bool Registry::Call(Component& target, std::string_view operation, const OperationArg& argument, std::string* error) {
  const ComponentType* type = Get().Of(target);
  const Operation* op = type ? type->FindOperation(operation) : nullptr;
  if (!op) {
    if (error) *error = "no operation '" + std::string(operation) + "' on " + (type ? type->name : "an unregistered component");
    return false;
  }
  return Call(target, *op, argument, error);
}

// The operation must belong to the target's class or one of its bases, since its wrapper casts the
// target with static_cast, without a check.
bool Registry::Call(Component& target, const Operation& op, const OperationArg& argument, std::string* error) {
  auto owner = [&target] {
    const ComponentType* type = Get().Of(target);
    return type ? type->name : std::string("an unregistered component");
  };
  OperationArg value = NormalisedArgument(op.argument, argument);
  if (!ArgumentFits(op.argument, value)) {
    if (error) *error = "operation '" + op.name + "' of " + owner() + " takes another kind of argument";
    return false;
  }
  // A fault in the game's operation is the call's failure, as a fault in a hook is the hook's.
  try {
    op.call(target, value);
  } catch (const std::exception& e) {
    if (error) *error = "operation '" + op.name + "' of " + owner() + " failed: " + e.what();
    return false;
  } catch (...) {
    if (error) *error = "operation '" + op.name + "' of " + owner() + " failed";
    return false;
  }
  return true;
}

namespace detail {
std::string_view ComponentTypeName(const std::type_info& type) {
  const ComponentType* found = Registry::Get().Find(std::type_index(type));
  return found ? std::string_view(found->name) : std::string_view("Component");
}
}  // namespace detail

void Bindings::Invoke(const OperationArg& sent) {
  // A copy: a call may change the list (a panel rewiring its own button).
  std::vector<Binding> snapshot = calls;
  for (const Binding& binding : snapshot) {
    // Read just before each call, so a target destroyed by an earlier binding is skipped.
    Component* target = binding.target.get();
    if (!target) continue;  // the target was destroyed: nothing to call
    std::string error;
    const OperationArg& argument = binding.dynamic ? sent : binding.argument;
    // The stored operation is used only if the target's exact class is the one it was resolved on.
    // Otherwise the call falls back to a look-up by name.
    const bool resolved = binding.resolved && binding.resolvedOn && *binding.resolvedOn == typeid(*target);
    const bool called = resolved ? Registry::Call(*target, *binding.resolved, argument, &error)
                                 : Registry::Call(*target, binding.operation, argument, &error);
    if (!called)
      Log::Error("button call failed on '" + target->gameObject()->name + "': " + error);
  }
  // Listeners are raised once, after the bindings, even when some of those failed.
  listeners_.Raise();
}

}  // namespace torvu
