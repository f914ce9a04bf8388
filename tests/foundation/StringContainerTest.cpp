// The one-string binary container of encrypted save files, byte for byte.
#include "foundation/StringContainer.h"

#include <gtest/gtest.h>

#include <string>

using Tavi::StringContainer;

namespace {

// Compares streams with bytes spelled out by hand: a fixed header, a length field, the text and
// one end byte. Bytes turns integers into such strings, and kHeader holds the part shared by the
// expected streams. Write is checked against them, then Read gets its output back whole, cut short
// or with one byte changed.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values)
    out += static_cast<char>(v);
  return out;
}

// The last test overwrites offsets 9, 17 and 18 of a stream, which lie in this header, so the two
// must change together.
const std::string kHeader =
    Bytes({0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x06, 1, 0, 0, 0});

}  // namespace

TEST(StringContainer, HoldsTheTextAfterTheStreamHeaderAndItsLength) {
  EXPECT_EQ(StringContainer::Write("AB"), kHeader + Bytes({2}) + "AB" + Bytes({0x0B}));
  EXPECT_EQ(StringContainer::Write(""), kHeader + Bytes({0, 0x0B}));
}

TEST(StringContainer, LengthsTakeSevenBitsABytePlusOneGrowsTheField) {
  // The low seven bits come first, and a set top bit means another byte follows: 300 = 2 * 128 +
  // 44 gives 0x80 + 44 = 0xAC, then 0x02.
  const struct {
    size_t length;
    std::string field;
  } cases[] = {
      {127, Bytes({0x7F})},         {128, Bytes({0x80, 0x01})},         {300, Bytes({0xAC, 0x02})},
      {16383, Bytes({0xFF, 0x7F})}, {16384, Bytes({0x80, 0x80, 0x01})},
  };
  for (const auto& c : cases) {
    const std::string text(c.length, 'x');
    const std::string bytes = StringContainer::Write(text);
    EXPECT_EQ(bytes, kHeader + c.field + text + Bytes({0x0B})) << c.length;
    std::string back;
    std::string problem;
    ASSERT_TRUE(StringContainer::Read(bytes, back, problem)) << problem;
    EXPECT_EQ(back, text);
  }
}

TEST(StringContainer, ACutOffStreamIsNeverReadAsAString) {
  const std::string bytes = StringContainer::Write(std::string(200, 'q'));
  // Stops before the full length, which would be valid. The cuts also fall between the two length
  // bytes that 200 needs and just before the end byte.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    std::string text;
    std::string problem;
    EXPECT_FALSE(StringContainer::Read(bytes.substr(0, cut), text, problem)) << cut;
    EXPECT_FALSE(problem.empty());
  }
}

TEST(StringContainer, OtherStreamsAreReportedForWhatTheyAre) {
  const std::string good = StringContainer::Write("AB");
  // Works on a fresh copy each time, so every case differs from the good stream in one byte.
  auto with = [&](size_t at, int value) {
    std::string b = good;
    b[at] = static_cast<char>(value);
    return b;
  };
  const std::pair<std::string, const char*> cases[] = {
      {"{\"coins\":1}", "not a serialized stream"},
      {with(9, 2), "unknown version"},
      {with(17, 0x01), "the root object is not a string"},
      {with(18, 7), "the root object is not a string"},
      {with(good.size() - 1, 0x0C), "no message end"},
      {kHeader + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}), "more than five bytes"},
  };
  for (const auto& [bytes, message] : cases) {
    std::string text;
    std::string problem;
    EXPECT_FALSE(StringContainer::Read(bytes, text, problem));
    EXPECT_NE(problem.find(message), std::string::npos) << problem;
  }
}
