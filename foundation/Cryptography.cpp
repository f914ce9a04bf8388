/*
 * Turns save text into Base64 AES cipher text and back. The short overloads take the key texts
 * from the Device settings and pass them to the long ones, which both get their key from
 * DeriveKey. Encryption reports a failure by throwing, while decryption returns false for input it
 * cannot decode.
 */
#include "foundation/Cryptography.h"

#include <stdexcept>

#include "foundation/Device.h"
#include "platform/services/Crypto.h"

namespace Tavi {

namespace {
constexpr int kIterations = 1000;
constexpr size_t kKeyBytes = 32;
constexpr size_t kBlock = 16;
}  // namespace

std::string Cryptography::DeriveKey(std::string_view passwordHash, std::string_view saltKey) {
  if (saltKey.size() < 8) throw std::invalid_argument("the salt must be at least 8 bytes");
  // Every open and save derives the same key; remember the last one.
  static std::string lastPassword, lastSalt, lastKey;
  // An empty lastKey means nothing has been derived yet. Both texts must match, since either one
  // changes the key. The remembered values are shared statics without a lock, so calls must not
  // overlap on different threads.
  if (!lastKey.empty() && lastPassword == passwordHash && lastSalt == saltKey) return lastKey;
  std::string key = engine::Pbkdf2HmacSha1(passwordHash, saltKey, kIterations, kKeyBytes);
  // Checked before anything is remembered, so a failed derivation is tried afresh next time.
  if (key.size() != kKeyBytes) throw std::runtime_error("key derivation failed");
  lastPassword.assign(passwordHash);
  lastSalt.assign(saltKey);
  lastKey = key;
  return key;
}

std::string Cryptography::Encrypt(std::string_view json, std::string_view passwordHash,
                                  std::string_view saltKey, std::string_view viKey) {
  std::string plain(json);
  // CBC needs whole blocks: 20 bytes grow by 16 - 4 = 12 to 32, while 32 bytes or an empty text
  // stay as they are.
  if (plain.size() % kBlock != 0) plain.resize(plain.size() + kBlock - plain.size() % kBlock, '\0');
  std::string cipher;
  std::string error;
  if (!engine::Aes256CbcEncrypt(DeriveKey(passwordHash, saltKey), viKey, plain, cipher, &error)) {
    throw std::invalid_argument(error);
  }
  return engine::Base64Encode(cipher);
}

bool Cryptography::Decrypt(std::string_view cipherText, std::string& json, std::string* problem,
                           std::string_view passwordHash, std::string_view saltKey,
                           std::string_view viKey) {
  std::string cipher;
  if (!engine::Base64Decode(cipherText, cipher, problem)) return false;
  std::string plain;
  if (!engine::Aes256CbcDecrypt(DeriveKey(passwordHash, saltKey), viKey, cipher, plain, problem)) {
    return false;
  }
  // The padding does not record its length, so every trailing NUL is removed; a text must not end
  // in NULs of its own.
  while (!plain.empty() && plain.back() == '\0')
    plain.pop_back();
  // Assigned only on success, so a failed call leaves the caller's json untouched.
  json = std::move(plain);
  return true;
}

std::string Cryptography::Encrypt(std::string_view json) {
  const Device& d = Device::Require();
  return Encrypt(json, d.passwordHash, d.saltKey, d.viKey);
}

bool Cryptography::Decrypt(std::string_view cipherText, std::string& json, std::string* problem) {
  const Device& d = Device::Require();
  return Decrypt(cipherText, json, problem, d.passwordHash, d.saltKey, d.viKey);
}

}  // namespace Tavi
