#pragma once
// The names an enumeration is written by in scene files. Declared once, next to
// the enumeration, as a function found by argument lookup:
//   inline constexpr EnumName<Ease> kEaseNames[] = {{Ease::Linear, "Linear"}, ...};
//   constexpr std::span<const EnumName<Ease>> EnumNames(Ease) { return kEaseNames; }
// Files may still give the number; the writer prints the name.
#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>

namespace torvu {

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

}  // namespace torvu
