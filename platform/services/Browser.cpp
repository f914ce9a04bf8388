/*
 * Opens web addresses in the desktop's browser through xdg-open. OpenUrl checks the address with
 * IsWebAddress, then hands the command to the current launcher, which is StartDetached unless
 * SetLauncher has replaced it.
 */
#include "platform/services/Browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

// POSIX leaves this declaration to the program; it lets the child inherit the current environment.
extern char** environ;

namespace engine {

namespace {

Browser::Launcher& CurrentLauncher() {
  static Browser::Launcher launcher = Browser::StartDetached;
  return launcher;
}

// Only text is lowercased, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool Browser::IsWebAddress(std::string_view url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else {
    return false;
  }
  const std::string_view rest = url.substr(schemeLength);
  if (rest.empty() || rest.front() == '/') return false;  // no host
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses spaces, control characters and DEL; bytes from 0x80 up, as in UTF-8 text, pass.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool Browser::OpenUrl(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warningf("Browser: refused to open '{}': only http and https addresses are opened", url);
    return false;
  }
  const bool started = CurrentLauncher()({"xdg-open", std::string(url)});
  if (!started) Log::Errorf("Browser: could not start xdg-open for '{}'", url);
  return started;
}

void Browser::SetLauncher(Launcher launcher) {
  CurrentLauncher() = std::move(launcher);
}

void Browser::ResetLauncher() {
  CurrentLauncher() = StartDetached;
}

bool Browser::StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer. Its entries point into argv's strings, which
  // outlive the spawn call.
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error code instead of setting errno.
  const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    Log::Errorf("cannot start {}: {}", argv[0], std::strerror(error));
    return false;
  }
  // A finished child stays a zombie until it is waited for, so a detached thread does that without
  // blocking the caller. pid is captured by value because this function returns first.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace engine
