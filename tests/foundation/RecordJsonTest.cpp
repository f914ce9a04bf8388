// The JSON of save records: compact, members in declaration order, numbers that read back
// exactly; reading keeps defaults for missing members, ignores extra ones, refuses wrong kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "foundation/Color32.h"
#include "foundation/DateTime.h"
#include "foundation/RecordJsonReader.h"
#include "foundation/RecordJsonWriter.h"
#include "platform/core/Math.h"

using Tavi::RecordFormatError;
using Tavi::RecordJsonReader;
using Tavi::RecordJsonWriter;

namespace {

// Reflect hands each member and its JSON name to a visitor. The visitor type is a template
// parameter, so this one list serves the writer and the reader alike and the two cannot disagree
// on names.
struct Item {
  int id = 0;
  std::string label = "none";
  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("label", label);
  }
};

// The smallest record that carries a float, used to send single values through the writer and the
// reader.
struct Number {
  float value = 0;
  template <class V>
  void Reflect(V& v) {
    v("value", value);
  }
};

// Holds each kind of member the records support. The defaults are mostly not zero or empty, so a
// member that kept its default can be told from one that was cleared.
struct Sample {
  int coins = 5;
  bool flag = true;
  float ratio = 0.1f;
  double precise = 0.5;
  std::string name = "Player";
  Tavi::DateTime stamp;
  // The braces make a list with one element, 0, and not an empty list, which lets the tests tell a
  // missing list from an empty one.
  std::vector<int> items{0};
  // A vector of bool cannot give out a bool reference to an element, so it cannot be filled in
  // quite the way the other lists are.
  std::vector<bool> switches;
  std::vector<Item> list;
  engine::Color tint{1, 0.5f, 0, 1};
  engine::Vec3 at{1, 2, 3};
  engine::Quat turn{1, 0, 0, 0};
  Tavi::Color32 badge{255, 128, 0, 255};
  template <class V>
  void Reflect(V& v) {
    v("coins", coins);
    v("flag", flag);
    v("ratio", ratio);
    v("precise", precise);
    v("name", name);
    v("stamp", stamp);
    v("items", items);
    v("switches", switches);
    v("list", list);
    v("tint", tint);
    v("at", at);
    v("turn", turn);
    v("badge", badge);
  }
};

}  // namespace

TEST(RecordJson, WritesCompactJsonWithMembersInDeclarationOrder) {
  Sample s;
  s.switches = {true, false};
  s.list = {{3, "hat"}};
  s.stamp = Tavi::DateTime(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(RecordJsonWriter::Write(s),
            R"({"coins":5,"flag":true,"ratio":0.1,"precise":0.5,"name":"Player",)"
            R"("stamp":{"Year":2024,"Month":3,"Day":5,"Hour":14,"Minute":7,"Second":9},)"
            R"("items":[0],"switches":[true,false],"list":[{"id":3,"label":"hat"}],)"
            R"("tint":{"r":1,"g":0.5,"b":0,"a":1},"at":{"x":1,"y":2,"z":3},)"
            R"("turn":{"x":0,"y":0,"z":0,"w":1},"badge":{"r":255,"g":128,"b":0,"a":255}})");
}

TEST(RecordJson, TextsAreEscapedAndUtf8IsKeptAsItIs) {
  // The space after \x01 is needed: a hex escape swallows every hex digit that follows, and "caf"
  // consists of hex digits. The bytes C3 A9 are é in UTF-8.
  Item item{1, "say \"hi\"\\\n\t\x01 caf\xC3\xA9"};
  const std::string json = RecordJsonWriter::Write(item);
  EXPECT_EQ(json, R"({"id":1,"label":"say \"hi\"\\\n\t\u0001 café"})");
  Item back;
  RecordJsonReader::Read(json, back);
  EXPECT_EQ(back.label, item.label);
}

TEST(RecordJson, NumbersUseTheShortestFormThatReadsBackExactly) {
  // NaN and infinity have no form in JSON, so they are written as 0 and as the largest finite
  // float. These two do not read back as what they were.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {1e20f, "1e+20"},
      {1e-5f, "1e-05"},
      {0.3333333f, "0.3333333"},
      {16777216.0f, "16777216"},
      {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "3.4028235e+38"},
      // Read through a double, "7.038531e-26" would come back as the next float.
      {7.038531e-26f, "7.038530691851209e-26"},
  };
  for (auto [value, text] : cases) {
    std::string out;
    Tavi::AppendJsonFloat(out, value);
    EXPECT_EQ(out, text);
  }
  // Random bit patterns: every finite float survives the text.
  std::mt19937 gen(3);
  for (int i = 0; i < 5000; ++i) {
    const uint32_t bits = gen();
    Number n;
    // Copying the bytes reinterprets the bits as a float without breaking the aliasing rules, and
    // so reaches very small and very large values that a range of numbers would rarely hit.
    std::memcpy(&n.value, &bits, sizeof n.value);
    // Patterns with all eight exponent bits set are infinities or NaN, about 1 in 256 or some 20
    // of the 5000, and they are not meant to survive.
    if (!std::isfinite(n.value)) continue;
    Number back;
    RecordJsonReader::Read(RecordJsonWriter::Write(n), back);
    ASSERT_EQ(back.value, n.value) << bits;
  }
}

TEST(RecordJson, AMissingMemberKeepsItsDefaultAndAnExtraOneIsIgnored) {
  Sample s;
  RecordJsonReader::Read(
      R"({"coins":12,"unknown":{"deep":[1,2]},"stamp":{"Day":3,"Extra":1},"tint":{"g":0.25}})", s);
  EXPECT_EQ(s.coins, 12);
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.name, "Player");
  EXPECT_EQ(s.items, std::vector<int>{0}) << "a missing list keeps its default";
  // The stamp is present but incomplete: members missing inside a nested object keep their
  // defaults too, so only Day changes. The tint behaves the same way and takes only its green from
  // the text.
  EXPECT_EQ(s.stamp, Tavi::DateTime(0, 0, 3, 0, 0, 0));
  EXPECT_EQ(s.tint, (engine::Color{1, 0.25f, 0, 1}));
}

TEST(RecordJson, ReadsBackEverythingItWrote) {
  Sample s;
  s.coins = -7;
  s.flag = false;
  s.ratio = 123.456f;
  // One third has no exact decimal form, so this fails if too few digits are written or if the
  // value passes through a float.
  s.precise = 1.0 / 3.0;
  s.name = "";
  // The default list is {0}, so an empty list in the text has to clear what is there and not just
  // add nothing to it.
  s.items = {};
  s.switches = {false, true, true};
  s.list = {{1, "a"}, {2, "b"}};
  s.tint = {0.1f, 0.2f, 0.3f, 0.4f};
  s.at = {-1, 0.5f, 1e10f};
  s.turn = engine::AngleAxis(30, engine::kUp);
  s.badge = {1, 2, 3, 4};
  Sample back;
  RecordJsonReader::Read(RecordJsonWriter::Write(s), back);
  // Comparing the two texts covers all the members at once. The checks below then look at values
  // directly, in case the writer hid a difference.
  EXPECT_EQ(RecordJsonWriter::Write(back), RecordJsonWriter::Write(s));
  EXPECT_TRUE(back.items.empty());
  EXPECT_EQ(back.list[1].label, "b");
  EXPECT_EQ(back.badge, s.badge);
  EXPECT_EQ(back.precise, s.precise);
}

TEST(RecordJson, MalformedTextOrAMemberOfTheWrongKindIsAnErrorNamingWhere) {
  // The place is a path with one step per member name or list index, so a bad id in the first list
  // entry is /list/0/id and the record itself is /. 4294967296 is 2 to the power 32, a whole
  // number that no longer fits in 32 bits, and 1.5 is refused, not rounded.
  const std::pair<const char*, const char*> cases[] = {
      {"", "malformed JSON"},
      {"{\"coins\":1", "malformed JSON"},
      {"[1,2]", "/: expected an object, found an array"},
      {"null", "/: expected an object, found null"},
      {R"({"coins":"many"})", "/coins: expected an integer, found a string"},
      {R"({"coins":1.5})", "/coins: expected an integer, found a number"},
      {R"({"coins":4294967296})", "/coins: expected a 32-bit integer"},
      {R"({"flag":1})", "/flag: expected true or false, found a number"},
      {R"({"items":{"0":1}})", "/items: expected an array, found an object"},
      {R"({"items":[1,"x"]})", "/items/1: expected an integer, found a string"},
      {R"({"list":[{"id":true}]})", "/list/0/id: expected an integer, found a boolean"},
      {R"({"tint":[1,0,0,1]})", "/tint: expected an object, found an array"},
      {R"({"at":{"x":"left"}})", "/at/x: expected a number, found a string"},
      {R"({"stamp":5})", "/stamp: expected an object, found a number"},
  };
  for (auto [text, message] : cases) {
    Sample s;
    try {
      RecordJsonReader::Read(text, s);
      // Reached only if Read returns without throwing. It records the failure without leaving the
      // loop, so the remaining rows are still tried.
      ADD_FAILURE() << "no error for " << text;
    } catch (const RecordFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
          << text << " gave: " << e.what();
    }
  }
}
