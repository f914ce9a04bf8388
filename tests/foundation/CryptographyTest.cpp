// The save-file cipher: whole blocks with a zero fill, Base64 text, and round trips.
#include "foundation/Cryptography.h"

#include <gtest/gtest.h>

#include "platform/services/Crypto.h"

using Tavi::Cryptography;

namespace {

// The IV is 16 characters, one AES block, as CBC needs.
const char* kPassword = "12345678901234567890";
const char* kSalt = "123456789012345678";
const char* kIv = "1234567890123456";

/// A JSON text of exactly length bytes.
std::string JsonOf(size_t length) {
  // The frame around the filler takes 8 bytes, 6 before it and 2 after, so a length of 33 gives 25
  // x's. A length below 8 would wrap around, as size_t is unsigned.
  return "{\"a\":\"" + std::string(length - 8, 'x') + "\"}";
}

size_t CipherBytes(const std::string& base64) {
  std::string bytes;
  EXPECT_TRUE(engine::Base64Decode(base64, bytes));
  return bytes.size();
}

}  // namespace

TEST(Cryptography, AWholeBlockGetsNoFillAndAnythingMoreFillsTheNextBlock) {
  // The size rounds up to the next multiple of 16, and an exact multiple stays as it is: 33
  // becomes 48 but 32 stays 32, where PKCS#7 padding would have added a whole block.
  const struct {
    size_t json, cipher;
  } cases[] = {{32, 32}, {33, 48}, {16, 16}, {17, 32}, {8, 16}, {48, 48}};
  for (const auto& c : cases) {
    const std::string json = JsonOf(c.json);
    ASSERT_EQ(json.size(), c.json);
    const std::string cipher = Cryptography::Encrypt(json, kPassword, kSalt, kIv);
    EXPECT_EQ(CipherBytes(cipher), c.cipher) << c.json;
    std::string back;
    std::string problem;
    ASSERT_TRUE(Cryptography::Decrypt(cipher, back, &problem, kPassword, kSalt, kIv)) << problem;
    EXPECT_EQ(back, json);
  }
}

TEST(Cryptography, TheCipherIsAes256CbcUnderTheDerivedKeyOverTheZeroFilledText) {
  const std::string json = JsonOf(20);
  // 20 bytes of text and 12 NULs make 32, two whole blocks.
  std::string filled = json + std::string(12, '\0');
  std::string expected;
  // Builds the expected bytes from the platform's own functions, so a change to the iteration
  // count (1000), the key length (32 bytes, 256 bits) or the mode in Cryptography shows here. Such
  // a change would leave existing saves unreadable, which round trips alone would not reveal.
  ASSERT_TRUE(engine::Aes256CbcEncrypt(engine::Pbkdf2HmacSha1(kPassword, kSalt, 1000, 32), kIv,
                                       filled, expected));
  EXPECT_EQ(Cryptography::Encrypt(json, kPassword, kSalt, kIv), engine::Base64Encode(expected));
  EXPECT_EQ(Cryptography::DeriveKey(kPassword, kSalt),
            engine::Pbkdf2HmacSha1(kPassword, kSalt, 1000, 32));
}

TEST(Cryptography, TextsOfAnyCharactersSurviveAndOnlyTrailingNulsAreStripped) {
  // The snowman is three UTF-8 bytes, all above 0x7F. The text does not fill its last block, so
  // equality also shows that the zero fill is gone after decryption.
  const std::string json = "{\"name\":\"Zoë \xE2\x98\x83\"}";
  std::string back;
  ASSERT_TRUE(Cryptography::Decrypt(Cryptography::Encrypt(json, kPassword, kSalt, kIv), back,
                                    nullptr, kPassword, kSalt, kIv));
  EXPECT_EQ(back, json);
}

TEST(Cryptography, BadBase64OrAPartBlockIsAProblemAndOtherKeysGiveOtherText) {
  std::string json;
  std::string problem;
  EXPECT_FALSE(Cryptography::Decrypt("not base64!", json, &problem, kPassword, kSalt, kIv));
  // Valid Base64 this time, but it holds 20 bytes, one block and 4 over, so the refusal has to
  // come from the block check.
  EXPECT_FALSE(Cryptography::Decrypt(engine::Base64Encode(std::string(20, 'z')), json, &problem,
                                     kPassword, kSalt, kIv));
  EXPECT_NE(problem.find("16-byte blocks"), std::string::npos);

  const std::string cipher = Cryptography::Encrypt(JsonOf(40), kPassword, kSalt, kIv);
  std::string other;
  // A wrong password may either be refused or yield some other text, as CBC itself does not tell a
  // wrong key; only getting the original back fails the test.
  if (Cryptography::Decrypt(cipher, other, &problem, "09876543210987654321", kSalt, kIv)) {
    EXPECT_NE(other, JsonOf(40));
  }
}
