#pragma once
// One walk over a component's fields serves loading, cloning and printing.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Object;
class GameObject;
class Bindings;
class FieldVisitor;
template <class T>
class Asset;

// A reference field of some object or component type, seen without its type.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* get() const = 0;
  // False when `target` is not of the field's type.
  virtual bool Assign(Object* target) = 0;
  virtual bool WantsGameObject() const = 0;
  // The component type the field wants, for messages (empty: any component).
  virtual std::string_view TypeName() const = 0;
};

// An asset field (a sound clip, a picture, a font, a template, a data table).
class AssetSlot {
 public:
  virtual ~AssetSlot() = default;
  virtual std::string& path() = 0;
  // Loads the asset at path(); false with a message when it cannot.
  virtual bool Load(std::string* error) = 0;
};

// A list field: elements are visited one by one under the list's name.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

// A nested group of fields (a plain struct with its own VisitFields).
class StructSlot {
 public:
  virtual ~StructSlot() = default;
  virtual void Visit(FieldVisitor& visitor) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) { t.VisitFields(v); };

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, int& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, Vector2& value) = 0;
  virtual void Field(std::string_view name, Vector3& value) = 0;
  virtual void Field(std::string_view name, Color& value) = 0;
  virtual void Field(std::string_view name, RefSlot& slot) = 0;
  virtual void Field(std::string_view name, AssetSlot& slot) = 0;
  virtual void Field(std::string_view name, Bindings& bindings) = 0;
  virtual void Field(std::string_view name, ListSlot& list) = 0;
  virtual void Field(std::string_view name, StructSlot& group) = 0;

  template <class T>
  void Field(std::string_view name, Ref<T>& ref);
  template <class T>
  void Field(std::string_view name, std::vector<T>& list);
  // An asset field (and a list of them); defined in engine/scene/asset.h.
  template <class T>
  void Field(std::string_view name, Asset<T>& asset);
  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value) {
    int number = static_cast<int>(value);
    Field(name, number);
    value = static_cast<E>(number);
  }
  template <class S>
    requires HasFields<S>
  void Field(std::string_view name, S& group);
};

namespace detail {
std::string_view ComponentTypeName(const std::type_info& type);

template <class T>
class RefSlotOf final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& ref) : ref_(ref) {}
  Object* get() const override { return ref_.get(); }
  bool Assign(Object* target) override {
    if (!target) {
      ref_ = nullptr;
      return true;
    }
    T* typed = dynamic_cast<T*>(target);
    if (!typed) return false;
    ref_ = typed;
    return true;
  }
  bool WantsGameObject() const override { return std::is_same_v<T, GameObject>; }
  std::string_view TypeName() const override {
    if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else return ComponentTypeName(typeid(T));
  }

 private:
  Ref<T>& ref_;
};

template <class T>
class VectorSlot final : public ListSlot {
 public:
  explicit VectorSlot(std::vector<T>& list) : list_(list) {}
  std::size_t size() const override { return list_.size(); }
  void resize(std::size_t n) override { list_.resize(n); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool value = list_[index];
      visitor.Field("", value);
      list_[index] = value;
    } else {
      visitor.Field("", list_[index]);
    }
  }

 private:
  std::vector<T>& list_;
};

template <class S>
class StructSlotOf final : public StructSlot {
 public:
  explicit StructSlotOf(S& group) : group_(group) {}
  void Visit(FieldVisitor& visitor) override { group_.VisitFields(visitor); }

 private:
  S& group_;
};
}  // namespace detail

template <class T>
void FieldVisitor::Field(std::string_view name, Ref<T>& ref) {
  detail::RefSlotOf<T> slot(ref);
  Field(name, static_cast<RefSlot&>(slot));
}

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
  detail::VectorSlot<T> slot(list);
  Field(name, static_cast<ListSlot&>(slot));
}

template <class S>
  requires HasFields<S>
void FieldVisitor::Field(std::string_view name, S& group) {
  detail::StructSlotOf<S> slot(group);
  Field(name, static_cast<StructSlot&>(slot));
}

}  // namespace torvu
