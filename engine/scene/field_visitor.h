#pragma once
// One walk over a component's fields serves loading, cloning and printing.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/enum_names.h"

namespace torvu {

class Object;
class GameObject;
class Bindings;
class FieldVisitor;
template <class T>
class Asset;

// Whether a file must set a reference field: a required one left unset is a load error.
enum class FieldNeed { Optional, Required };

// A reference field of some object or component type, seen without its type.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual FieldNeed need() const { return FieldNeed::Optional; }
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

// A text field holding the path of an asset the game loads later, only when it
// needs it (a data table's templates): loaded as text, checked to be there.
class AssetPathSlot {
 public:
  explicit AssetPathSlot(std::string& path) : path_(path) {}
  std::string& path() { return path_; }

 private:
  std::string& path_;
};

// A list field: elements are visited one by one under the list's name.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t n) = 0;
  virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;
};

// An enumeration with names (see enum_names.h), seen as whole numbers.
class EnumSlot {
 public:
  virtual ~EnumSlot() = default;
  virtual int get() const = 0;
  virtual void set(int value) = 0;
  virtual std::size_t size() const = 0;
  virtual int ValueAt(std::size_t index) const = 0;
  virtual std::string_view NameAt(std::size_t index) const = 0;
  // The name of `value`; empty when it has none.
  std::string_view NameOf(int value) const {
    for (std::size_t i = 0; i < size(); ++i)
      if (ValueAt(i) == value) return NameAt(i);
    return {};
  }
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
  // Visitors that do not care for asset paths see the text.
  virtual void Field(std::string_view name, AssetPathSlot& slot) { Field(name, slot.path()); }
  // Visitors that do not care for names see the number.
  virtual void Field(std::string_view name, EnumSlot& slot) {
    int number = slot.get();
    Field(name, number);
    slot.set(number);
  }

  template <class T>
  void Field(std::string_view name, Ref<T>& ref, FieldNeed need = FieldNeed::Optional);
  template <class T>
  void Field(std::string_view name, std::vector<T>& list);
  // An asset field (and a list of them); defined in engine/scene/asset.h.
  template <class T>
  void Field(std::string_view name, Asset<T>& asset);
  template <NamedEnum E>
  void Field(std::string_view name, E& value);
  template <class E>
    requires(std::is_enum_v<E> && !NamedEnum<E>)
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
  explicit RefSlotOf(Ref<T>& ref, FieldNeed need = FieldNeed::Optional) : ref_(ref), need_(need) {}
  FieldNeed need() const override { return need_; }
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
  FieldNeed need_;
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

template <NamedEnum E>
class EnumSlotOf final : public EnumSlot {
 public:
  explicit EnumSlotOf(E& value) : value_(value) {}
  int get() const override { return static_cast<int>(value_); }
  void set(int value) override { value_ = static_cast<E>(value); }
  std::size_t size() const override { return EnumNames(value_).size(); }
  int ValueAt(std::size_t index) const override { return static_cast<int>(EnumNames(value_)[index].value); }
  std::string_view NameAt(std::size_t index) const override { return EnumNames(value_)[index].name; }

 private:
  E& value_;
};

class AssetPathListSlot final : public ListSlot {
 public:
  explicit AssetPathListSlot(std::vector<std::string>& paths) : paths_(paths) {}
  std::size_t size() const override { return paths_.size(); }
  void resize(std::size_t n) override { paths_.resize(n); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override {
    AssetPathSlot slot(paths_[index]);
    visitor.Field("", slot);
  }

 private:
  std::vector<std::string>& paths_;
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

// An asset path field, and a list of them (see AssetPathSlot).
inline void VisitAssetPath(FieldVisitor& visitor, std::string_view name, std::string& path) {
  AssetPathSlot slot(path);
  visitor.Field(name, slot);
}
inline void VisitAssetPaths(FieldVisitor& visitor, std::string_view name, std::vector<std::string>& paths) {
  detail::AssetPathListSlot slot(paths);
  visitor.Field(name, static_cast<ListSlot&>(slot));
}

template <class T>
void FieldVisitor::Field(std::string_view name, Ref<T>& ref, FieldNeed need) {
  detail::RefSlotOf<T> slot(ref, need);
  Field(name, static_cast<RefSlot&>(slot));
}

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
  detail::VectorSlot<T> slot(list);
  Field(name, static_cast<ListSlot&>(slot));
}

template <NamedEnum E>
void FieldVisitor::Field(std::string_view name, E& value) {
  detail::EnumSlotOf<E> slot(value);
  Field(name, static_cast<EnumSlot&>(slot));
}

template <class S>
  requires HasFields<S>
void FieldVisitor::Field(std::string_view name, S& group) {
  detail::StructSlotOf<S> slot(group);
  Field(name, static_cast<StructSlot&>(slot));
}

}  // namespace torvu
