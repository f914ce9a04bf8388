#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/FuzzTarget.h"

namespace fuzz {

namespace {
std::map<std::string, long>& Counts() {
  static std::map<std::string, long> counts;
  return counts;
}

/// A libFuzzer dictionary entry: the token in quotes, bytes outside printable ASCII escaped.
std::string DictionaryLine(const std::string& token) {
  std::string line = "\"";
  for (const char c : token) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F || c == '"' || c == '\\') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      line += hex;
    } else {
      line += c;
    }
  }
  return line + "\"";
}
}  // namespace

void CountOutcome(const char* outcome) {
  ++Counts()[outcome];
}

const std::map<std::string, long>& Outcomes() {
  return Counts();
}

void UseTemporariesInMemory() {
  std::error_code ec;
  if (std::getenv("TMPDIR") || !std::filesystem::is_directory("/dev/shm", ec)) return;
  if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 0);
}

void Finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %.400s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz

/// With HATRUSH_FUZZ_WRITE_SEEDS=DIR a libFuzzer build writes its seed corpus into DIR (and its
/// dictionary beside it as DIR.dict) and ends: scripts/fuzz starts every long run from them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* dir = std::getenv("HATRUSH_FUZZ_WRITE_SEEDS");
  if (!dir) return 0;
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const std::string& seed : fuzz::Seeds()) {
    std::ofstream(std::filesystem::path(dir) / ("seed-" + std::to_string(n++)), std::ios::binary)
        << seed;
  }
  std::ofstream dict(std::string(dir) + ".dict");
  for (const std::string& token : fuzz::Tokens())
    dict << fuzz::DictionaryLine(token) << "\n";
  dict.close();  // exit() below destroys no local
  std::exit(0);
}
