#include "engine/core/component_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace torvu {

namespace {

void EraseAll(std::string& text, std::string_view part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// Where the last name of a qualified one begins, past the scopes of a class
// declared inside a function ("Test::Body()::Faulty").
std::size_t UnqualifiedStart(std::string_view name) {
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i + 1 < name.size(); ++i) {
    const char c = name[i];
    if (c == '<' || c == '(') ++depth;
    else if (c == '>' || c == ')') --depth;
    else if (depth == 0 && c == ':' && name[i + 1] == ':') start = i + 2;
  }
  return start;
}

// The class name as the game writes it, without the engine's namespaces.
std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  EraseAll(name, "torvu::");
  EraseAll(name, "(anonymous namespace)::");
  return name.substr(UnqualifiedStart(name));
}

}  // namespace

std::string LogPrefix(const Component* component) {
  if (!component) return "a missing component";
  const GameObject* object = component->gameObject();
  return TypeName(*component) + (object ? " on '" + World::PathOf(object) + "'" : " on no object");
}

void LogError(const Component* component, std::string_view message) {
  Log::Error(LogPrefix(component) + ": " + std::string(message));
}

}  // namespace torvu
