#pragma once

// What every fuzz target of tests/fuzz/ offers. A target is one translation unit defining
// LLVMFuzzerTestOneInput: built alone with clang's libFuzzer for long runs (scripts/fuzz), or
// with MutationDriver.cpp for the short seeded run under CTest. A target aborts on any finding
// (a crash, an unexpected exception, a broken promise such as a damaged file not kept).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

/// What the last input came to, counted by the CTest driver: "good", "damaged", "loaded",
/// "content error"...
void CountOutcome(const char* outcome);

/// The inputs mutation starts from (the target's seed corpus, also written for libFuzzer).
std::vector<std::string> Seeds();

/// Kinds of input the target's mutator should favour: fragments that are likely to reach deep
/// paths (numbers out of range, deep nesting), spliced in by the driver.
std::vector<std::string> Tokens();

}  // namespace fuzz
