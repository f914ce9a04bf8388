// The short fuzz run of CTest: a fixed seed drives mutations of the target's seed inputs (bit
// flips, cut-offs, random bytes, numbers out of range, deep nesting, spliced tokens and other
// seeds), each run through the target, which aborts on a finding. Ends with the counts.
//
//   fuzz_<target> [--runs N] [--seed S] [--max-seconds T] [INPUT...]
//
// With INPUT files it runs exactly those (a crash file a long libFuzzer run left behind).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using Bytes = std::string;

class Mutator {
 public:
  Mutator(unsigned seed, std::vector<Bytes> seeds, std::vector<Bytes> tokens)
      : random_(seed), seeds_(std::move(seeds)), tokens_(std::move(tokens)) {}

  /// One new input: a seed with one to four mutations. The first byte (the target's choice of
  /// kind) is mutated like the rest.
  Bytes Next() {
    Bytes input = seeds_[Pick(seeds_.size())];
    const int count = 1 + static_cast<int>(Pick(4));
    for (int i = 0; i < count; ++i)
      Mutate(input);
    return input;
  }

 private:
  size_t Pick(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(random_);
  }

  void Mutate(Bytes& b) {
    switch (Pick(8)) {
      case 0:  // flip one bit
        if (!b.empty()) b[Pick(b.size())] ^= static_cast<char>(1 << Pick(8));
        break;
      case 1:  // cut off the end
        b.resize(Pick(b.size() + 1));
        break;
      case 2: {  // overwrite a run with random bytes
        if (b.empty()) break;
        const size_t at = Pick(b.size());
        for (size_t i = at, end = std::min(b.size(), at + 1 + Pick(8)); i < end; ++i)
          b[i] = static_cast<char>(Pick(256));
        break;
      }
      case 3: {  // a number out of range in place of a number
        static const char* const numbers[] = {
            "1e999",      "-1e999",      "1e39", "-4e38", "NaN", "18446744073709551616",
            "2147483648", "-2147483649", "-1",   "1e-400"};
        ReplaceNumber(b, numbers[Pick(std::size(numbers))]);
        break;
      }
      case 4: {  // nesting far deeper than any file has
        const size_t depth = 100 + Pick(2000);
        const size_t at = Pick(b.size() + 1);
        b.insert(at, Bytes(depth, Pick(2) ? '[' : '{'));
        break;
      }
      case 5:  // a token the target names
        if (!tokens_.empty()) b.insert(Pick(b.size() + 1), tokens_[Pick(tokens_.size())]);
        break;
      case 6: {  // splice the tail of another seed
        const Bytes& other = seeds_[Pick(seeds_.size())];
        const size_t from = Pick(other.size() + 1);
        b = b.substr(0, Pick(b.size() + 1)) + other.substr(from);
        break;
      }
      default: {  // duplicate or drop a run
        if (b.empty()) break;
        const size_t at = Pick(b.size());
        const size_t length = 1 + Pick(std::min<size_t>(64, b.size() - at));
        if (Pick(2)) {
          b.insert(at, b.substr(at, length));
        } else {
          b.erase(at, length);
        }
      }
    }
  }

  /// Replaces the digits of one number found after a random point.
  void ReplaceNumber(Bytes& b, const char* number) {
    if (b.empty()) return;
    size_t at = b.find_first_of("0123456789", Pick(b.size()));
    if (at == Bytes::npos) at = b.find_first_of("0123456789");
    if (at == Bytes::npos) return;
    size_t end = at;
    while (end < b.size() && (std::isdigit(static_cast<unsigned char>(b[end])) || b[end] == '.'))
      ++end;
    b.replace(at, end - at, number);
  }

  std::mt19937 random_;
  std::vector<Bytes> seeds_;
  std::vector<Bytes> tokens_;
};

Bytes ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Run(const Bytes& input) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 2000;
  unsigned seed = 1;
  double maxSeconds = 60;
  std::vector<const char*> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      runs = std::atol(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    } else if (a == "--max-seconds" && i + 1 < argc) {
      maxSeconds = std::atof(argv[++i]);
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (!inputs.empty()) {
    for (const char* path : inputs)
      Run(ReadFile(path));
    std::printf("ran %zu inputs without a finding\n", inputs.size());
    return 0;
  }
  const auto start = std::chrono::steady_clock::now();
  const std::vector<Bytes> seeds = fuzz::Seeds();
  for (const Bytes& s : seeds)
    Run(s);
  Mutator mutator(seed, seeds, fuzz::Tokens());
  long done = 0;
  for (; done < runs; ++done) {
    Run(mutator.Next());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() > maxSeconds) break;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%ld mutated inputs and %zu seeds (seed %u) in %.1f s, no finding:", done,
              seeds.size(), seed, elapsed.count());
  for (const auto& [outcome, count] : fuzz::Outcomes())
    std::printf(" %s %ld,", outcome.c_str(), count);
  std::printf("\n");
  return 0;
}
