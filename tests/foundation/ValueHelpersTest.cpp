// The number, vector, text, test and collection helpers, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/Array.h"
#include "foundation/Bool.h"
#include "foundation/Float.h"
#include "foundation/Int.h"
#include "foundation/String.h"
#include "foundation/Vec2.h"
#include "foundation/Vec3.h"
#include "platform/core/World.h"

using namespace Tavi;

namespace {
// Calls the helpers with literal arguments and compares the results, mostly through tables of
// inputs and expected values. Some rules recur: rounding to integers sends halves to the even
// neighbour, interpolation holds its parameter within 0 to 1, and vector operations leave
// unflagged components alone. Overloads are picked by argument type, so the literal types matter.
// This constant marks a vector component that set must keep.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(ValueHelpers, IntRoundGoesHalfwayValuesToTheEvenInteger) {
  // Whole numbers and halves are exact in binary floating point, so the ties here are real ties:
  // 2.5 goes down to 2 while 3.5 goes up to 4.
  const std::pair<float, int> cases[] = {{2.5f, 2},  {3.5f, 4},   {-2.5f, -2}, {-3.5f, -4},
                                         {0.5f, 0},  {1.5f, 2},   {2.4f, 2},   {2.6f, 3},
                                         {-0.4f, 0}, {-2.6f, -3}, {7.0f, 7}};
  for (auto [value, expected] : cases)
    EXPECT_EQ(Int::round(value), expected) << value;
}

TEST(ValueHelpers, IntOperations) {
  EXPECT_EQ(Int::floor(2.7f), 2);
  // Goes to the lower integer, not towards zero, which would give -2.
  EXPECT_EQ(Int::floor(-2.1f), -3);
  EXPECT_EQ(Int::clamp(-1, 0, 10), 0);
  EXPECT_EQ(Int::clamp(11, 0, 10), 10);
  EXPECT_EQ(Int::clamp(5, 0, 10), 5);
  EXPECT_EQ(Int::abs(-4), 4);
  EXPECT_EQ(Int::log(1000.0f, 10.0f), 3);
  EXPECT_EQ(Int::log2(8.0f), 3);
  EXPECT_EQ(Int::log2(11.0f), 3);  // 3.46 rounds to 3
  // With a second argument, floor gives the largest multiple of it that is not above the value: 17
  // - 17 % 5 = 15.
  EXPECT_EQ(Int::floor(17, 5), 15);
  EXPECT_EQ(Int::floor(15, 5), 15);
  EXPECT_EQ(Int::toInt(static_cast<uint8_t>(200)), 200);
}

TEST(ValueHelpers, FloatOperations) {
  EXPECT_FLOAT_EQ(Float::abs(-1.5f), 1.5f);
  EXPECT_FLOAT_EQ(Float::sqrt(9.0f), 3.0f);
  EXPECT_FLOAT_EQ(Float::ceil(1.2f), 2.0f);
  EXPECT_FLOAT_EQ(Float::pow(2.0f, 3), 8.0f);
  // A float exponent gives a rounded integer, while the integer exponent above gives a float.
  EXPECT_EQ(Float::pow(2.0f, 1.5f), 3);  // 2.83 rounded
  EXPECT_FLOAT_EQ(Float::clamp(1.5f, 0.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Float::distance(3.0f, -1.0f), 4.0f);
  EXPECT_FLOAT_EQ(Float::log(8.0f, 2.0f), 3.0f);
  EXPECT_EQ(Float::log2(1024.0f), 10);
  // Takes the remainder off: 7.5 - 1.5 = 6. For -7.5 the remainder is -1.5, so the result moves
  // towards zero, unlike Int::floor(-2.1f).
  EXPECT_FLOAT_EQ(Float::floor(7.5f, 2.0f), 6.0f);
  EXPECT_FLOAT_EQ(Float::floor(-7.5f, 2.0f), -6.0f);  // the remainder keeps the sign of value
  // Values beyond the float range stop at the largest finite float and do not become infinite.
  EXPECT_FLOAT_EQ(Float::toFloat(1e300), 3.4028235e38f);
  EXPECT_FLOAT_EQ(Float::toFloat(-1e300), -3.4028235e38f);
  EXPECT_DOUBLE_EQ(Float::Lerp(nullptr, 10.0, 20.0, 0.25), 12.5);
  // The parameter is held within 0 to 1, so 2.0 gives the end value and -1.0 below gives the
  // start.
  EXPECT_DOUBLE_EQ(Float::Lerp(nullptr, 10.0, 20.0, 2.0), 20.0);
  EXPECT_DOUBLE_EQ(Float::Lerp(nullptr, 10.0, 20.0, -1.0), 10.0);
}

TEST(ValueHelpers, RoundToGivesTheNextMultipleAboveOrTheValueItself) {
  const struct {
    // A step of 0 returns the value unchanged, where a remainder by zero would have no result.
    // Exact multiples such as 10 with step 5 stay as they are.
    float value, step, expected;
  } floats[] = {{7, 5, 10}, {10, 5, 10}, {0.3f, 0.25f, 0.5f}, {4, 0, 4}, {11, 5, 15}};
  for (const auto& c : floats)
    EXPECT_FLOAT_EQ(Float::roundTo(c.value, c.step), c.expected);
  // A table of its own, since int arguments select the integer overload.
  const struct {
    int value, step, expected;
  } ints[] = {{7, 5, 10}, {10, 5, 10}, {4, 0, 4}, {1, 3, 3}};
  for (const auto& c : ints)
    EXPECT_EQ(Float::roundTo(c.value, c.step), c.expected);
}

TEST(ValueHelpers, BoolTests) {
  const int* none = nullptr;
  const int one = 1;
  EXPECT_TRUE(Bool::nullPtr(none));
  EXPECT_FALSE(Bool::nullPtr(&one));
  const std::vector<int> empty;
  const std::vector<int> full{1};
  // The cast gives the null a vector type and so picks the overload that also counts an empty
  // vector as null.
  EXPECT_TRUE(Bool::nullPtr(static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(Bool::nullPtr(&empty));
  EXPECT_FALSE(Bool::nullPtr(&full));
  bool seen = true;
  EXPECT_TRUE(Bool::nullPtr(&empty, [&](bool result) { seen = result; }));
  EXPECT_TRUE(seen);

  const engine::Color a{0.501f, 0.2f, 0.3f, 1.0f};
  const engine::Color b{0.509f, 0.2f, 0.3f, 1.0f};
  // Components are scaled and then cut to whole numbers: 50.1 and 50.9 both become 50, where
  // rounding would give 50 and 51.
  EXPECT_TRUE(Bool::ColorCompare(a, b, 100.0f));    // 50 and 50
  EXPECT_FALSE(Bool::ColorCompare(a, b, 1000.0f));  // 501 and 509

  // 0.6 squared plus 0.8 squared is 1, and a point on the circle itself does not count as inside.
  EXPECT_FALSE(Bool::insideCircle(1.0f, {0, 0, 0}, {0.6f, 0.8f, 5.0f}));   // distance exactly 1
  EXPECT_TRUE(Bool::insideCircle(1.0f, {0, 0, 0}, {0.5f, 0.5f, 100.0f}));  // z is ignored
}

TEST(ValueHelpers, VectorSetKeepsTheComponentsGivenAsNaN) {
  const engine::Vec3 v{1, 5, 3};
  EXPECT_EQ(Vec3::set(v, kNaN, 2, kNaN), engine::Vec3(1, 2, 3));
  EXPECT_EQ(Vec3::set(v, 7, 8, 9), engine::Vec3(7, 8, 9));
  EXPECT_EQ(Vec2::set(engine::Vec2(1, 5), 4, kNaN), engine::Vec2(4, 5));
}

TEST(ValueHelpers, VectorOperationsChangeOnlyFlaggedComponents) {
  const engine::Vec3 v{-1.5f, 2.5f, -3.5f};
  EXPECT_EQ(Vec3::abs(v, true, false, true), engine::Vec3(1.5f, 2.5f, 3.5f));
  EXPECT_EQ(Vec3::round(v, true, true, true), engine::Vec3(-2, 2, -4));  // halves to even
  // Only y is flagged, so x and z keep their fractions.
  EXPECT_EQ(Vec3::floor(v, false, true, false), engine::Vec3(-1.5f, 2, -3.5f));
  EXPECT_EQ(Vec3::lerp({0, 0, 0}, {10, 20, 30}, 0.5f), engine::Vec3(5, 10, 15));
  EXPECT_EQ(Vec3::lerp({0, 0, 0}, {10, 20, 30}, 3.0f), engine::Vec3(10, 20, 30));
  EXPECT_EQ(Vec3::clamp({-5, 5, 15}, {0, 0, 0}, {10, 10, 10}), engine::Vec3(0, 5, 10));
  const engine::Vec2 w{-1.5f, 2.5f};
  EXPECT_EQ(Vec2::abs(w, true, false), engine::Vec2(1.5f, 2.5f));
  EXPECT_EQ(Vec2::neg(w, false, true), engine::Vec2(-1.5f, -2.5f));
  EXPECT_EQ(Vec2::round(w, true, true), engine::Vec2(-2, 2));
  EXPECT_EQ(Vec2::floor(w, true, false), engine::Vec2(-2, 2.5f));
  EXPECT_EQ(Vec2::lerp({0, 0}, {4, 8}, -1.0f), engine::Vec2(0, 0));
}

TEST(ValueHelpers, TextOperations) {
  // Placeholders go by index, so an argument can be used more than once.
  EXPECT_EQ(String::format("{0} has {1} coins, {0}!", "Ann", 12), "Ann has 12 coins, Ann!");
  EXPECT_EQ(String::insert("x", "<", ">"), "<x>");
  EXPECT_EQ(String::insertBefore("x", "ab"), "abx");
  EXPECT_EQ(String::insertAfter("x", "ab"), "xab");
  // Pads to at least two digits but does not cut longer values, as 4096 below shows.
  EXPECT_EQ(String::toHex(10, ""), "0a");
  EXPECT_EQ(String::toHex(255, "px"), "ffpx");
  EXPECT_EQ(String::toHex(4096, ""), "1000");
}

TEST(ValueHelpers, ColourMarkup) {
  // A string colour is copied as given, with its case and without alpha; the colour types below
  // produce eight lowercase digits.
  EXPECT_EQ(String::color("x", "FF0000"), "<color=#FF0000>x</color>");
  EXPECT_EQ(String::color("x", engine::Color{1, 0, 0, 1}), "<color=#ff0000ff>x</color>");
  EXPECT_EQ(String::color("x", Color32{128, 0, 255, 16}), "<color=#8000ff10>x</color>");
  // 0.5 * 255 = 127.5, which rounds up to 128, or 80 in hex.
  EXPECT_EQ(String::color("x", engine::Color{0.5f, 0, 0, 1}), "<color=#800000ff>x</color>");
}

TEST(ValueHelpers, CurrencyDisplay) {
  // Rounding to a whole number comes before the unit is chosen, so 999.5 becomes 1000 and shows as
  // 1.0K. The decimal is cut, not rounded: 999999 gives 999.9K, not 1000.0K. B is the largest
  // unit, so 5e12 runs to 5000.0B. Halves go away from zero here, unlike in Int::round.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {999, "999"},       {999.4, "999"},    {999.5, "1.0K"},   {1000, "1.0K"},
      {1500, "1.5K"},    {999999, "999.9K"}, {1000000, "1.0M"}, {2345678, "2.3M"}, {1e9, "1.0B"},
      {5e12, "5000.0B"}, {-1500, "-1.5K"},   {-12.5, "-13"},    {12.5, "13"},
  };
  for (auto [number, text] : cases)
    EXPECT_EQ(String::toCurrency(number), text) << number;
  EXPECT_EQ(String::toCurrency(1234LL), "1.2K");
  EXPECT_EQ(CurrencyFormatter::Standard().size(), 4u);
  EXPECT_EQ(CurrencyFormatter::Standard()[1].output, "K");
}

TEST(ValueHelpers, ArrayOperations) {
  engine::World world;
  std::vector<int> v{1, 2, 3};
  // Overwrites the elements in place, keeps the size and returns the same vector, not a copy.
  EXPECT_EQ(&Array::clear(v, 7), &v);
  EXPECT_EQ(v, (std::vector<int>{7, 7, 7}));
  std::vector<std::pair<int, int>> seen;
  std::vector<int> w{4, 5};
  // The callback may take the index as well or, as in the sum below, the element alone.
  Array::forEach(w, [&](int& e, int i) { seen.push_back({e, i}); });
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 0}, {5, 1}}));
  int sum = 0;
  Array::forEach(w, [&](int e) { sum += e; });
  EXPECT_EQ(sum, 9);
  // Every index can come up, and nothing else.
  std::vector<int> counts(3);
  // Each element equals its own index, so a drawn value can serve directly as the slot to count
  // in.
  const std::vector<int> pool{0, 1, 2};
  for (int i = 0; i < 300; ++i)
    counts[Array::GetRandomElement(pool)]++;
  for (int c : counts)
    EXPECT_GT(c, 0);
  // An empty collection has no element to return, so the call throws.
  EXPECT_THROW(Array::GetRandomElement(std::vector<int>{}), std::out_of_range);
}
