/*
 * Checks which addresses Browser passes on to xdg-open and how it starts programs. The OpenUrl
 * tests look at the argument lists caught by the fixture's launcher, while the last test calls
 * StartDetached and really starts a process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Browser.h"
#include "tests/support/AssetWorlds.h"

using namespace engine;

namespace {

/// Records what would have been started instead of starting it.
class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() {
    Browser::SetLauncher([this](const std::vector<std::string>& argv) {
      started_.push_back(argv);
      return true;
    });
  }
  // The launcher captures this fixture, so it must be replaced before the fixture is gone.
  ~BrowserTest() override { Browser::ResetLauncher(); }

  std::vector<std::vector<std::string>> started_;
};

TEST_F(BrowserTest, WebAddressesGoToXdgOpenAsOneArgument) {
  // Characters that a shell would act on have to arrive unchanged, inside a single argument.
  const std::string tricky = "https://example.com/privacy?a=1&b=$(touch%20x);rm|cat`id`";
  EXPECT_TRUE(Browser::OpenUrl("http://example.com/privacy"));
  EXPECT_TRUE(Browser::OpenUrl("HTTPS://Example.com"));
  EXPECT_TRUE(Browser::OpenUrl(tricky));
  ASSERT_EQ(started_.size(), 3u);
  EXPECT_EQ(started_[0], (std::vector<std::string>{"xdg-open", "http://example.com/privacy"}));
  EXPECT_EQ(started_[2], (std::vector<std::string>{"xdg-open", tricky}));
}

TEST_F(BrowserTest, OtherAddressesAreRefused) {
  Log::Capture log;
  for (const char* url :
       {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com", "mailto:a@b.c",
        "http://", "https:///path", "example.com", "-h", "https://exa mple.com",
        "https://example.com/\nrm", "xhttp://example.com"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Browser::OpenUrl(url));
  }
  EXPECT_TRUE(started_.empty()) << "nothing was started";
  EXPECT_TRUE(log.Contains("Browser: refused to open 'file:///etc/passwd'"));
}

TEST_F(BrowserTest, ProgramsStartWithoutAShell) {
  testing_support::TempDir dir;
  // Through a shell, ';' would end the command and 'touch' would make two files.
  const std::string odd = (dir.path() / "one;touch two").string();
  ASSERT_TRUE(Browser::StartDetached({"touch", odd}));
  // The program runs on its own, so the file may appear late; this waits at most 200 × 5 ms, one
  // second.
  for (int i = 0; i < 200 && !std::filesystem::exists(odd); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(std::filesystem::exists(odd));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "two"));
  Log::Capture log;
  EXPECT_FALSE(Browser::StartDetached({"no-such-program-hatrush"}));
  EXPECT_TRUE(log.Contains("cannot start no-such-program-hatrush"));
}

}  // namespace
