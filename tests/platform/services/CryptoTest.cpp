// The cipher primitives against published test vectors.
#include "platform/services/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The loop variable is unsigned char on purpose: where char is signed, a byte such as 0xfe would
// shift to a negative index and read outside the digit table. As written, 0xfe gives digits[15]
// and digits[14], "fe".
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Reads two digits at a time, so "60" becomes the single byte 96. The bound i + 1 < size drops an
// odd last digit and makes empty text give empty bytes. A pair that does not start with a hex
// digit makes std::stoi throw, which fails the test.
std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

// The password and salt are std::string, not char pointers, because one vector has zero bytes
// inside both. The expected text holds two hex digits for each derived byte, so a length of 20
// goes with 40 digits.
struct Pbkdf2Case {
  std::string password, salt;
  int iterations;
  size_t length;
  const char* expected;
};

}  // namespace

TEST(Crypto, KeyDerivationMatchesThePublishedPbkdf2HmacSha1Vectors) {
  // RFC 6070 (the 16,777,216-iteration case is left out: it takes seconds).
  const Pbkdf2Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16,
       "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hex(engine::Pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length)), c.expected)
        << c.password << " / " << c.iterations;
  }
}

TEST(Crypto, Aes256CbcMatchesTheNistVectorsAndAddsNoPadding) {
  // NIST SP 800-38A, F.2.5 and F.2.6.
  const std::string key = Unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = Unhex("000102030405060708090a0b0c0d0e0f");
  // Four whole 16-byte blocks. The expected ciphertext is 64 bytes too, so a padding block added
  // at the end would fail the comparison.
  const std::string plain = Unhex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string expected =
      "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
      "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";
  std::string cipher;
  // ASSERT rather than EXPECT, because the decryption below takes this ciphertext as its input.
  ASSERT_TRUE(engine::Aes256CbcEncrypt(key, iv, plain, cipher));
  EXPECT_EQ(Hex(cipher), expected);
  std::string back;
  ASSERT_TRUE(engine::Aes256CbcDecrypt(key, iv, cipher, back));
  EXPECT_EQ(back, plain);
}

TEST(Crypto, Aes256CbcRefusesWhatIsNotWholeBlocksOrTheRightKeySizes) {
  const std::string key(32, 'k');
  const std::string iv(16, 'i');
  std::string out;
  std::string error;
  // Twenty bytes are one block and a 4-byte rest. The error text is optional: the calls below
  // leave it out and look at the result alone.
  EXPECT_FALSE(engine::Aes256CbcEncrypt(key, iv, std::string(20, 'x'), out, &error));
  EXPECT_NE(error.find("16-byte blocks"), std::string::npos);
  EXPECT_FALSE(engine::Aes256CbcDecrypt(key, iv, std::string(20, 'x'), out));
  // Sixteen bytes would be a valid key for AES-128, so this shows that the key is not quietly
  // accepted at a smaller strength.
  EXPECT_FALSE(engine::Aes256CbcEncrypt(std::string(16, 'k'), iv, std::string(16, 'x'), out));
  EXPECT_FALSE(engine::Aes256CbcEncrypt(key, std::string(8, 'i'), std::string(16, 'x'), out));
  // Empty input counts as zero whole blocks: it succeeds and gives no output, where padding would
  // have added a block.
  ASSERT_TRUE(engine::Aes256CbcEncrypt(key, iv, "", out));
  EXPECT_TRUE(out.empty());
}

TEST(Crypto, Base64MatchesTheStandardVectorsBothWays) {
  // RFC 4648, section 10.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
  };
  // The last pair covers what the letters do not: a zero byte, and the two symbols of the
  // alphabet. The bytes 00 ff fe split into the 6-bit values 0, 15, 63 and 62, which are A, P, /
  // and +.
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(engine::Base64Encode(bytes), text);
    std::string decoded;
    ASSERT_TRUE(engine::Base64Decode(text, decoded)) << text;
    EXPECT_EQ(decoded, bytes) << text;
  }
}

TEST(Crypto, Base64DecodingRefusesAnythingButStrictStandardText) {
  // The bad texts cover missing or surplus padding, padding at the front or in the middle, text
  // going on after the padding, a trailing newline, and the - and _ of the URL-safe alphabet.
  for (const char* bad :
       {"Zg=", "Zg", "Z===", "Zg==Zg==", "Zm9v\n", "Zm-v", "Zm_v", "=Zm9", "Zm=v"}) {
    std::string out;
    EXPECT_FALSE(engine::Base64Decode(bad, out)) << bad;
  }
}
