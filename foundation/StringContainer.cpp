/*
 * Wraps one text in a fixed binary envelope and takes it out again. Write appends the header, the
 * string record and the end byte in order; Read walks the same layout with a moving offset and
 * refuses the first thing that differs. Read sets text only after every check has passed, so a
 * failed read leaves the caller's text as it was and fills problem instead.
 */
#include "foundation/StringContainer.h"

#include <cstdint>

namespace Tavi {

namespace {
constexpr uint8_t kStreamHeader = 0x00;
constexpr uint8_t kObjectString = 0x06;
constexpr uint8_t kMessageEnd = 0x0B;
// One type byte and four 32-bit integers: 1 + 4 * 4.
constexpr size_t kHeaderSize = 17;

void PutInt32(std::string& out, int32_t value) {
  // Shifting is done on the unsigned value, so -1 comes out as four FF bytes.
  const auto u = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8)
    out += static_cast<char>((u >> shift) & 0xFF);
}

// The caller must have checked that four bytes exist at this offset. Bytes are taken from the
// highest down, each made unsigned first so that a negative char cannot spread its sign bits.
int32_t GetInt32(std::string_view bytes, size_t at) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i)
    u = (u << 8) | static_cast<uint8_t>(bytes[at + i]);
  return static_cast<int32_t>(u);
}

// Returns false so that a check in Read can record its reason and leave in one statement.
bool Problem(std::string& problem, const char* what) {
  problem = what;
  return false;
}
}  // namespace

std::string StringContainer::Write(std::string_view text) {
  std::string out;
  out.reserve(kHeaderSize + 10 + text.size());
  out += static_cast<char>(kStreamHeader);
  PutInt32(out, 1);   // RootId
  PutInt32(out, -1);  // HeaderId
  PutInt32(out, 1);   // MajorVersion
  PutInt32(out, 0);   // MinorVersion
  out += static_cast<char>(kObjectString);
  PutInt32(out, 1);  // ObjectId
  auto length = static_cast<uint32_t>(text.size());
  // A set high bit means another group follows: length 300 is written as AC 02. The loop body runs
  // at least once, so an empty text still gets its one length byte, 00.
  do {
    uint8_t group = length & 0x7F;
    length >>= 7;
    if (length) group |= 0x80;
    out += static_cast<char>(group);
  } while (length);
  out += text;
  out += static_cast<char>(kMessageEnd);
  return out;
}

bool StringContainer::Read(std::string_view bytes, std::string& text, std::string& problem) {
  // The size test comes first; it also covers the four integers read below, the last of which ends
  // at byte 17.
  if (bytes.size() < kHeaderSize || static_cast<uint8_t>(bytes[0]) != kStreamHeader) {
    return Problem(problem, "not a serialized stream (no stream header)");
  }
  if (GetInt32(bytes, 1) != 1) return Problem(problem, "a stream whose root id is not 1");
  if (GetInt32(bytes, 5) != -1) return Problem(problem, "a stream whose header id is not -1");
  if (GetInt32(bytes, 9) != 1 || GetInt32(bytes, 13) != 0) {
    return Problem(problem, "a serialized stream of an unknown version");
  }
  size_t at = kHeaderSize;
  if (at >= bytes.size()) return Problem(problem, "the stream ends before its root object");
  if (static_cast<uint8_t>(bytes[at]) != kObjectString) {
    return Problem(problem, "the root object is not a string");
  }
  ++at;
  if (at + 4 > bytes.size()) return Problem(problem, "the stream ends inside the string");
  // The object's id must equal the root id checked above, which makes this string the root.
  if (GetInt32(bytes, at) != 1) return Problem(problem, "the root object is not a string");
  at += 4;
  uint64_t length = 0;
  for (int shift = 0;; shift += 7) {
    // Shifts 0 to 28 make five groups; a sixth would start at 35. Five groups can carry 35 bits,
    // hence the 64-bit length and the limit tested after the loop.
    if (shift > 28) return Problem(problem, "a string length of more than five bytes");
    if (at >= bytes.size()) return Problem(problem, "the stream ends inside the string length");
    const auto group = static_cast<uint8_t>(bytes[at++]);
    length |= static_cast<uint64_t>(group & 0x7F) << shift;
    if (group & 0x80) continue;
    // The writer never ends a length with an empty group: such a length is not one of ours.
    if (group == 0 && shift > 0) return Problem(problem, "a string length in a padded encoding");
    break;
  }
  if (length > INT32_MAX) return Problem(problem, "a string length beyond 2^31 - 1");
  // at is never past the end here, so the subtraction cannot wrap round.
  if (length > bytes.size() - at) return Problem(problem, "the stream ends inside the string");
  std::string_view content = bytes.substr(at, length);
  at += length;
  if (at >= bytes.size() || static_cast<uint8_t>(bytes[at]) != kMessageEnd) {
    return Problem(problem, "the stream has no message end after the string");
  }
  // The end byte must be the last one, so appended data is refused too.
  if (at + 1 != bytes.size()) return Problem(problem, "bytes after the message end");
  text.assign(content);
  return true;
}

}  // namespace Tavi
