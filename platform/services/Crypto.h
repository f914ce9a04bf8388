#pragma once

// Cryptographic primitives and Base64, on OpenSSL's EVP interfaces. Bytes are held in
// std::string (any byte value, not only text).

#include <string>
#include <string_view>

namespace engine {

/// PBKDF2 with HMAC-SHA1 (RFC 2898): length bytes derived from password and salt in the given
/// number of iterations. Pure; empty only if OpenSSL fails.
std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                           size_t length);

/// AES-256 in CBC mode over whole 16-byte blocks: nothing is added or removed (the caller pads).
/// key is 32 bytes, iv 16, data a multiple of 16 bytes; otherwise false with error saying why.
bool Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                      std::string& cipher, std::string* error = nullptr);
/// The inverse of Aes256CbcEncrypt, with the same rules.
bool Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                      std::string& plain, std::string* error = nullptr);

/// Standard Base64 (RFC 4648 alphabet, "=" fill, no line breaks).
std::string Base64Encode(std::string_view bytes);
/// Strict standard Base64: a multiple of 4 characters of the alphabet, at most two "=" and only
/// at the end. False (with error) for anything else; white space is not skipped.
bool Base64Decode(std::string_view text, std::string& bytes, std::string* error = nullptr);

}  // namespace engine
