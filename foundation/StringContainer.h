#pragma once

#include <string>
#include <string_view>

namespace Tavi {

/// The binary container of an encrypted save file: the serialization of one string object in
/// the .NET Remoting Binary Format, byte for byte as files of earlier builds hold it. Integers
/// are 32-bit little-endian:
///
///   0x00, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0   (serialized stream header)
///   0x06, ObjectId 1, length (7-bit groups, low first), the text  (the string object)
///   0x0B                                                          (message end)
class StringContainer {
 public:
  /// The container bytes holding text.
  static std::string Write(std::string_view text);
  /// The text held by bytes; false with the problem for anything else (not a stream, a root
  /// that is not a string, a cut-off file).
  static bool Read(std::string_view bytes, std::string& text, std::string& problem);
};

}  // namespace Tavi
