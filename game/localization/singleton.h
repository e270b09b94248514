#pragma once
// A scene component of which the game keeps one: the first registered stays,
// survives scene loads, and later copies destroy their own object.
#include <string>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"

namespace torvu {

template <class T>
class Singleton : public Component {
 public:
  static inline Ref<T> _instance;
  static inline std::string InstanceID;

  // The registered object; looked up in the loaded scenes the first time.
  // Null (after a debug line) when the scenes have none.
  static T* instance() {
    if (T* registered = _instance.get()) return registered;
    T* found = Engine::HasCurrent() ? Engine::Get().world().FindObjectOfType<T>() : nullptr;
    if (!found) {
      Log::Debug("<color=green> The Object  torvu::" + std::string(detail::ComponentTypeName(typeid(T))) +
                 " Not Created as Singleton </color>");
      return nullptr;
    }
    _instance = found;
    DontDestroyOnLoad(found->gameObject());
    return found;
  }

  void Awake() override {
    T* self = static_cast<T*>(this);
    T* registered = _instance.get();
    if (!registered) {
      _instance = self;
      InstanceID = std::to_string(GetInstanceID());
      DontDestroyOnLoad(gameObject());
    } else if (registered != self) {
      Log::Error("[Singelton]Destroying: " + gameObject()->name + " New InstanceID :" +
                 std::to_string(GetInstanceID()) + " Old :" + std::to_string(registered->GetInstanceID()));
      Destroy(gameObject());
    }
  }
};

}  // namespace torvu
