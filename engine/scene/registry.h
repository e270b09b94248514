#pragma once
// Every component type registers once: how to make one, and the public
// operations that scene bindings and scripts may call by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/bindings.h"
#include "engine/scene/table_check.h"

namespace torvu {

class GameObject;

// Whether `argument` suits an operation taking `kind`, after NormalisedArgument.
bool ArgumentFits(ArgKind kind, const OperationArg& argument);
// The argument as an operation taking `kind` receives it: a whole number for a
// number, a null object for none.
OperationArg NormalisedArgument(ArgKind kind, const OperationArg& argument);
// The object an operation taking a game object receives: null unless the
// argument refers to a live game object.
GameObject* ArgumentObject(const OperationArg& argument);

struct Operation {
  std::string name;
  ArgKind argument = ArgKind::None;
  std::function<void(Component&, const OperationArg&)> call;
};

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<Operation> operations;
  std::type_index base = typeid(void);  // the registered type this one extends, if any
  // What a loaded component of this type needs beyond its required fields (a
  // sibling component), each as the need and whether a component meets it.
  struct Need {
    std::string what;
    std::function<bool(const Component&)> met;
  };
  std::vector<Need> needs{};
  // Rules across the fields of a loaded component (a list as long as another,
  // no count below zero); each breach names its field.
  std::vector<std::function<void(const Component&, TableCheck&)>> rules{};
  // What a live component holds beyond its fields (an animator's parameters,
  // a navigator's history), as `key=value` words for dumps; may be unset.
  std::function<std::string(const Component&)> describeState{};

  // The operation by name, searching base types too.
  const Operation* FindOperation(std::string_view operation) const;
};

template <class T>
class TypeBuilder;

class Registry {
 public:
  static Registry& Get();

  template <class T>
  TypeBuilder<T> Register(std::string name);

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  const ComponentType* Of(const Component& component) const { return Find(typeid(component)); }
  const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

  // Calls `operation` on `target` with `argument`; false with a message when it cannot.
  static bool Call(Component& target, std::string_view operation, const OperationArg& argument,
                   std::string* error = nullptr);
  // The same with the operation already found (one of the target's type).
  static bool Call(Component& target, const Operation& operation, const OperationArg& argument,
                   std::string* error = nullptr);

 private:
  ComponentType& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
  std::vector<std::unique_ptr<ComponentType>> types_;
  // The first type of each name and of each class, for the look-ups of every
  // component a scene load builds. The names are those kept in types_.
  std::unordered_map<std::string_view, const ComponentType*> byName_;
  std::unordered_map<std::type_index, const ComponentType*> byType_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& type) : type_(type) {}

  template <class B>
  TypeBuilder& Base() {
    type_.base = typeid(B);
    return *this;
  }
  // Something a component loaded from a file must have, checked once all its
  // fields are read: Requires("a Text on its object", [](const T& t) { ... }).
  TypeBuilder& Requires(std::string what, std::function<bool(const T&)> met) {
    type_.needs.push_back({std::move(what), [met](const Component& c) { return met(static_cast<const T&>(c)); }});
    return *this;
  }
  // Rules across the fields, checked with the needs: Rule([](const T& t, TableCheck& check) {
  // check.NotEmpty("clips", t.clips); }). check.file() is the scene or template built.
  TypeBuilder& Rule(std::function<void(const T&, TableCheck&)> rule) {
    type_.rules.push_back([rule](const Component& c, TableCheck& check) { rule(static_cast<const T&>(c), check); });
    return *this;
  }
  // The live state that `describeState` shows: State([](const T& t) { return "state=" + ...; }).
  TypeBuilder& State(std::function<std::string(const T&)> describe) {
    type_.describeState = [describe](const Component& c) { return describe(static_cast<const T&>(c)); };
    return *this;
  }
  TypeBuilder& Op(std::string name, void (T::*method)()) {
    return Add(std::move(name), ArgKind::None, [method](T& t, const OperationArg&) { (t.*method)(); });
  }
  TypeBuilder& Op(std::string name, void (T::*method)(bool)) {
    return Add(std::move(name), ArgKind::Bool, [method](T& t, const OperationArg& a) { (t.*method)(std::get<bool>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*method)(int)) {
    return Add(std::move(name), ArgKind::Int, [method](T& t, const OperationArg& a) { (t.*method)(std::get<int>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*method)(float)) {
    return Add(std::move(name), ArgKind::Float,
               [method](T& t, const OperationArg& a) { (t.*method)(std::get<float>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*method)(const std::string&)) {
    return Add(std::move(name), ArgKind::Text,
               [method](T& t, const OperationArg& a) { (t.*method)(std::get<std::string>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*method)(std::string)) {
    return Add(std::move(name), ArgKind::Text,
               [method](T& t, const OperationArg& a) { (t.*method)(std::get<std::string>(a)); });
  }
  TypeBuilder& Op(std::string name, void (T::*method)(GameObject*)) {
    return Add(std::move(name), ArgKind::Object, [method](T& t, const OperationArg& a) {
      (t.*method)(ArgumentObject(a));
    });
  }

 private:
  TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(T&, const OperationArg&)> call) {
    type_.operations.push_back(
        {std::move(name), kind, [call](Component& c, const OperationArg& a) { call(static_cast<T&>(c), a); }});
    return *this;
  }
  ComponentType& type_;
};

template <class T>
TypeBuilder<T> Registry::Register(std::string name) {
  ComponentType& type = Add(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
  return TypeBuilder<T>(type);
}

}  // namespace torvu

// Registers a component type from its source file:
//   TORVU_COMPONENT(Button) { type.Op("Press", &Button::Press); }
#define TORVU_COMPONENT(T)                                                                       \
  static void torvuDescribe_##T(::torvu::TypeBuilder<T>& type);                                 \
  [[maybe_unused]] static const bool torvuRegistered_##T = [] {                                  \
    auto builder = ::torvu::Registry::Get().Register<T>(#T);                                     \
    torvuDescribe_##T(builder);                                                                  \
    return true;                                                                                 \
  }();                                                                                           \
  static void torvuDescribe_##T([[maybe_unused]] ::torvu::TypeBuilder<T>& type)
