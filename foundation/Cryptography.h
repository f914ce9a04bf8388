#pragma once

#include <string>
#include <string_view>

namespace Tavi {

/// The cipher of encrypted save files. Key: PBKDF2 with HMAC-SHA1 of the password text over the
/// salt text, 1000 iterations, 32 bytes; IV: the 16 bytes of the IV text; AES-256-CBC over the
/// UTF-8 text with zero bytes added up to a whole block (none when it already is one); the
/// cipher bytes as standard Base64.
class Cryptography {
 public:
  /// Base64 cipher text of json under the key texts of the Device settings.
  static std::string Encrypt(std::string_view json);
  /// The JSON text of a Base64 cipher text under the Device settings, trailing NULs stripped;
  /// false with the problem for bad Base64 or a cipher that is not whole blocks.
  static bool Decrypt(std::string_view cipherText, std::string& json, std::string* problem);

  /// The same under given key texts (salt at least 8 bytes, IV exactly 16).
  static std::string Encrypt(std::string_view json, std::string_view passwordHash,
                             std::string_view saltKey, std::string_view viKey);
  static bool Decrypt(std::string_view cipherText, std::string& json, std::string* problem,
                      std::string_view passwordHash, std::string_view saltKey,
                      std::string_view viKey);

  /// The 32-byte key derived from the key texts (remembered for the last texts used).
  static std::string DeriveKey(std::string_view passwordHash, std::string_view saltKey);
};

}  // namespace Tavi
