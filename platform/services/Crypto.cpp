/*
 * Wraps OpenSSL's EVP calls for key derivation, AES-256-CBC and Base64 in functions that take
 * views of bytes. Both AES directions run through one worker, which checks the sizes before
 * OpenSSL sees the data. Functions with an error parameter build their result in a local string
 * and hand it over at the end, so a failed call leaves the caller's output as it was.
 */
#include "platform/services/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {

namespace {

bool Fail(std::string* error, const char* what) {
  if (error) *error = what;
  return false;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool Aes256Cbc(bool encrypt, std::string_view key, std::string_view iv, std::string_view in,
               std::string& out, std::string* error) {
  if (key.size() != 32) return Fail(error, "the AES-256 key must be 32 bytes");
  if (iv.size() != 16) return Fail(error, "the initialisation vector must be 16 bytes");
  // With padding off, a partial block would make the final step fail, so it is refused here with a
  // clearer message.
  if (in.size() % 16 != 0) return Fail(error, "the data is not a whole number of 16-byte blocks");
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return Fail(error, "cannot create a cipher context");
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) {
    return Fail(error, "cannot start AES-256-CBC");
  }
  // OpenSSL pads by default: encrypting 32 bytes would then give 48 instead of 32, and decrypting
  // would expect padding in the last block.
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  // The extra block is the spare room OpenSSL asks for in an output buffer; the resize below cuts
  // the string to the bytes written.
  std::string result(in.size() + 16, '\0');
  int written = 0;
  int last = 0;
  auto* o = reinterpret_cast<unsigned char*>(result.data());
  if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.data()),
                       static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), o + written, &last) != 1) {
    return Fail(error, "AES-256-CBC failed");
  }
  result.resize(static_cast<size_t>(written + last));
  out = std::move(result);
  return true;
}

// Gives -1 for '=' as well, which is how Base64Decode refuses fill in the middle of a text.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                           size_t length) {
  std::string key(length, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()),
                        static_cast<int>(salt.size()), iterations, EVP_sha1(),
                        static_cast<int>(length),
                        reinterpret_cast<unsigned char*>(key.data())) != 1) {
    return {};
  }
  return key;
}

bool Aes256CbcEncrypt(std::string_view key, std::string_view iv, std::string_view plain,
                      std::string& cipher, std::string* error) {
  return Aes256Cbc(true, key, iv, plain, cipher, error);
}

bool Aes256CbcDecrypt(std::string_view key, std::string_view iv, std::string_view cipher,
                      std::string& plain, std::string* error) {
  return Aes256Cbc(false, key, iv, cipher, plain, error);
}

std::string Base64Encode(std::string_view bytes) {
  // EVP_EncodeBlock also writes a terminating NUL that its count leaves out: 4 bytes of input need
  // 4 * 2 + 1 = 9, of which 8 are kept.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
  text.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return text;
}

bool Base64Decode(std::string_view text, std::string& bytes, std::string* error) {
  if (text.size() % 4 != 0) return Fail(error, "Base64 text whose length is not a multiple of 4");
  size_t fill = 0;
  while (fill < 2 && fill < text.size() && text[text.size() - 1 - fill] == '=')
    ++fill;
  // EVP_DecodeBlock tolerates white space around the text, so the characters are checked first.
  // For "A===" fill stops at 2 and the '=' at index 1 is refused.
  for (size_t i = 0; i + fill < text.size(); ++i) {
    if (Base64Value(text[i]) < 0) return Fail(error, "a character outside the Base64 alphabet");
  }
  // "TWE=" has room for 3 bytes here and loses 1 for its fill, which leaves "Ma".
  std::string out(text.size() / 4 * 3, '\0');
  if (!text.empty()) {
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return Fail(error, "malformed Base64 text");
    // EVP_DecodeBlock counts the "=" fill as zero bytes.
    out.resize(static_cast<size_t>(n) - fill);
  }
  bytes = std::move(out);
  return true;
}

}  // namespace engine
