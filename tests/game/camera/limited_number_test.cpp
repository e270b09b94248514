/*
 * Pins down the rules of a number kept with a minimum and a maximum, in its float and int forms.
 * The checks are deliberately uneven: constructors and SetMin store what they are given, while
 * SetMax, SetCurrent and the operators clamp. Code that uses these types can therefore meet a
 * current value outside its range.
 */
#include "game/camera/limited_number.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace torvu {
namespace {

TEST(LimitedNumber, AStartAloneHasTheWholeRangeOfItsType) {
  LimitedFloat f(2.5f);
  // The minimum is the most negative float, not numeric_limits<float>::min(), which is the
  // smallest positive normal value.
  EXPECT_EQ(f.Min(), -3.4028235e38f);
  EXPECT_EQ(f.Max(), 3.4028235e38f);
  EXPECT_EQ(f.Current(), 2.5f);
  LimitedInt i(7);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int.
  EXPECT_EQ(i.Min(), -2147483647 - 1);
  EXPECT_EQ(i.Max(), 2147483647);
  EXPECT_EQ(i.Current(), 7);
}

TEST(LimitedNumber, TheThreeValuesAreKeptAsGivenAndCopiedWhole) {
  // 20 lies above the maximum of 10 and stays; the copy must not clamp it either.
  LimitedFloat outside(20, 1, 10);
  EXPECT_EQ(outside.Current(), 20);
  LimitedFloat copy(outside);
  EXPECT_EQ(copy.Min(), 1);
  EXPECT_EQ(copy.Max(), 10);
  EXPECT_EQ(copy.Current(), 20);
}

TEST(LimitedNumber, SettingMinIsUncheckedWhileMaxAndCurrentAreClamped) {
  LimitedFloat f(3, 1, 10);
  f.SetCurrent(12);
  EXPECT_EQ(f.Current(), 10);
  f.SetCurrent(-4);
  EXPECT_EQ(f.Current(), 1);
  f.SetMax(0.5f);  // below min: min is stored
  EXPECT_EQ(f.Max(), 1);
  f.SetMin(30);  // above max: kept as given
  EXPECT_EQ(f.Min(), 30);

  LimitedInt i(3, 1, 10);
  i.SetMax(-5);
  EXPECT_EQ(i.Max(), 1);
  // The rejected maximum of -5 became 1, equal to the minimum, so 1 is now the only value that can
  // be set.
  i.SetCurrent(9);
  EXPECT_EQ(i.Current(), 1);
}

TEST(LimitedNumber, AddingOrSubtractingGivesANewClampedNumberAndLeavesTheOperand) {
  struct Case {
    float start, step;
    bool add;
    float expected;
  };
  // A negative step turns the operation round: 10 + -4 is 6, so both bounds have to be checked
  // whichever operator is used.
  const std::vector<Case> cases = {
      {3, 20, true, 10}, {3, 20, false, 1}, {3, 2.5f, true, 5.5f}, {3, 1.5f, false, 1.5f}, {10, -4, true, 6}};
  for (const Case& c : cases) {
    const LimitedFloat operand(c.start, 1, 10);
    LimitedFloat result = c.add ? operand + c.step : operand - c.step;
    EXPECT_FLOAT_EQ(result.Current(), c.expected) << c.start << (c.add ? " + " : " - ") << c.step;
    EXPECT_EQ(result.Min(), 1);
    EXPECT_EQ(result.Max(), 10);
    EXPECT_EQ(operand.Current(), c.start);
  }
}

TEST(LimitedNumber, WholeNumbersStepPastTheEndsOfTheirTypeWithoutOverflowing) {
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  EXPECT_EQ((LimitedInt(kMost) + 1).Current(), kMost);
  EXPECT_EQ((LimitedInt(kLeast) - 1).Current(), kLeast);
  // Subtraction cannot be done by adding the negated step, since -kLeast does not fit an int; the
  // true difference here is 0.
  EXPECT_EQ((LimitedInt(kLeast) - kLeast).Current(), 0);
  EXPECT_EQ((LimitedInt(5, 0, 8) + 7).Current(), 8);
  EXPECT_EQ((LimitedInt(5, 0, 8) - 7).Current(), 0);
}

}  // namespace
}  // namespace torvu
