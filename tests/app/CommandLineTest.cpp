// The command line of the practice mode and of the authoring tool: what each option asks for,
// and a one-line message for what it cannot be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// The options hold what was asked for only when ok is true. After a refusal they keep their
// defaults, and error says why.
struct Parsed {
  bool ok = false;
  app::Options options;
  std::string error;
};

// The arguments come without the program's name. A refusal is an empty optional, with the message
// written through the second parameter.
Parsed Parse(const std::vector<std::string>& args) {
  Parsed p;
  auto o = app::ParseCommandLine(args, p.error);
  p.ok = o.has_value();
  if (o) p.options = *o;
  return p;
}

}  // namespace

TEST(CommandLine, BotsAndAutoplayAskForThePracticeMode) {
  const Parsed none = Parse({"--headless", "--scene", "Level_0"});
  ASSERT_TRUE(none.ok);
  // -1 stands for "not given", which has to stay distinct from 0, a practice match without bots.
  EXPECT_EQ(none.options.bots, -1) << "no practice match unless asked";
  EXPECT_FALSE(none.options.autoplay);

  const Parsed practice = Parse({"--scene", "Level_0", "--bots", "31", "--autoplay"});
  ASSERT_TRUE(practice.ok) << practice.error;
  EXPECT_EQ(practice.options.bots, 31);
  EXPECT_TRUE(practice.options.autoplay);
  EXPECT_EQ(Parse({"--bots", "0"}).options.bots, 0);
}

TEST(CommandLine, ABotCountOutsideTheGridIsRefused) {
  // Just outside the range on both sides, a word, a fraction that must not be cut down to 3, and
  // an empty text. The message quotes each as it was typed.
  for (const char* bad : {"32", "-1", "many", "3.5", ""}) {
    const Parsed p = Parse({"--bots", bad});
    EXPECT_FALSE(p.ok) << bad;
    EXPECT_EQ(p.error,
              std::string("--bots expects a whole number of bots from 0 to 31, not '") + bad + "'");
  }
  // A missing value has a message of its own, unlike the empty text above, which is a value.
  EXPECT_EQ(Parse({"--bots"}).error, "--bots needs a value");
}

TEST(CommandLine, AuthorNeedsASceneAndTakesNoPlayOptions) {
  const Parsed author = Parse({"author", "--scene", "Level_0", "--assets", "/tmp/a"});
  ASSERT_TRUE(author.ok) << author.error;
  EXPECT_EQ(author.options.command, "author");
  EXPECT_EQ(author.options.scene, "Level_0");
  EXPECT_EQ(author.options.assetsDir, "/tmp/a");
  EXPECT_EQ(Parse({"author"}).error, "author needs --scene NAME");
  // The accepted line from above with one play option added, so that only this option can be the
  // cause.
  EXPECT_FALSE(Parse({"author", "--scene", "Level_0", "--bots", "3"}).ok);
  EXPECT_FALSE(Parse({"author", "--scene", "Level_0", "--headless"}).ok);
}

TEST(CommandLine, AnEmptyDataDirectoryIsRefusedRatherThanTheCurrentDirectoryUsed) {
  // The first entry spells out its type because the list's element type is deduced from it. The
  // second shows that the rule holds with a command in front as well.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--data-dir", ""}, {"records", "--data-dir", ""}}) {
    const Parsed p = Parse(args);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.error, "--data-dir expects a directory, not an empty text");
  }
  EXPECT_TRUE(Parse({"--data-dir", "saves"}).ok);
}
