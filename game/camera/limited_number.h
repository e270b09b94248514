#pragma once
// A number kept between a lower and an upper limit: the follow camera's
// distance, height and pans. LimitedFloat and LimitedInt are its two kinds.
#include <cstdint>
#include <limits>

#include "engine/scene/field_visitor.h"

namespace torvu {

template <class T>
class LimitedNumber {
 public:
  static constexpr T kLowest = std::numeric_limits<T>::lowest();
  static constexpr T kHighest = std::numeric_limits<T>::max();

  // Without limits: anything the type holds.
  explicit LimitedNumber(T start = T{}) : min_(kLowest), max_(kHighest), current_(start) {}
  // The three are kept as given, even a start outside the limits.
  LimitedNumber(T start, T min, T max) : min_(min), max_(max), current_(start) {}

  T Min() const { return min_; }
  // Kept as given, even above the upper limit.
  void SetMin(T value) { min_ = value; }
  T Max() const { return max_; }
  // Never below the lower limit.
  void SetMax(T value) { max_ = Between(value, min_, kHighest); }
  T Current() const { return current_; }
  void SetCurrent(T value) { current_ = Between(value, min_, max_); }

  // A new number with the same limits; the operand stays as it was.
  friend LimitedNumber operator+(const LimitedNumber& a, T step) { return a.Moved(step, +1); }
  friend LimitedNumber operator-(const LimitedNumber& a, T step) { return a.Moved(step, -1); }

  void VisitFields(FieldVisitor& v) {
    v.Field("min", min_);
    v.Field("max", max_);
    v.Field("current", current_);
  }

 private:
  // Below the lower limit reads as it, else above the upper one as that: with
  // limits the wrong way round (a min set above max) a number at or above the
  // lower limit reads as the upper one.
  static T Between(T value, T lo, T hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
  }
  LimitedNumber Moved(T step, int sign) const {
    LimitedNumber moved(*this);
    if constexpr (std::numeric_limits<T>::is_integer) {
      // Worked out wide, so a step past the type's end clamps instead of overflowing.
      std::int64_t wide = static_cast<std::int64_t>(current_) + sign * static_cast<std::int64_t>(step);
      wide = Between64(wide, min_, max_);
      moved.current_ = static_cast<T>(wide);
    } else {
      moved.current_ = Between(sign > 0 ? current_ + step : current_ - step, min_, max_);
    }
    return moved;
  }
  static std::int64_t Between64(std::int64_t value, T lo, T hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
  }

  T min_;
  T max_;
  T current_;
};

using LimitedFloat = LimitedNumber<float>;
using LimitedInt = LimitedNumber<std::int32_t>;

}  // namespace torvu
