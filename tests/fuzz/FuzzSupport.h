#pragma once

#include <map>
#include <string>

namespace fuzz {

/// How many inputs came to each outcome so far.
const std::map<std::string, long>& Outcomes();

/// Puts temporary directories in memory (/dev/shm) when TMPDIR does not say otherwise: every
/// save is flushed to disk, and in memory a run goes many times faster.
void UseTemporariesInMemory();

/// Ends the run as a finding: says what broke and aborts, so that both drivers keep the input.
[[noreturn]] void Finding(const std::string& what);

}  // namespace fuzz
