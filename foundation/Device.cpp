/*
 * Builds save-file paths and hands out the save settings. Require gives access to the singleton
 * once its key texts have the right lengths, so a wrong asset fails at first use rather than
 * during encryption.
 */
#include "foundation/Device.h"

#include "platform/data/ContentError.h"
#include "platform/services/DataDirectory.h"

namespace Tavi {

namespace {
const char* kAssetFile = "resources/Device.json";

void CheckLength(bool ok, const char* member, const std::string& text, int length) {
  // Lengths are counted in bytes, so a non-ASCII character counts more than once.
  if (ok) return;
  throw engine::ContentError(kAssetFile, std::string("/") + member,
                             "expected a text of " + std::to_string(length) +
                                 " characters, found " + std::to_string(text.size()));
}
}  // namespace

std::filesystem::path Device::filePath(const std::string& fileName) {
  // fileName must be relative, since joining an absolute path would replace the directory.
  return engine::DataDirectory::Path() / fileName;
}

std::filesystem::path Device::path(const std::string&) {
  return engine::DataDirectory::Path();
}

Device& Device::Require() {
  Device* device = instance();
  if (!device) throw engine::ContentError(kAssetFile, "", "the save-file settings are missing");
  if (!device->checked_) {
    CheckLength(device->PasswordHashVal(device->passwordHash), "passwordHash", device->passwordHash,
                20);
    CheckLength(device->SaltKeyVal(device->saltKey), "saltKey", device->saltKey, 18);
    CheckLength(device->VIKeyVal(device->viKey), "viKey", device->viKey, 16);
    // Reached only when all three checks pass; after a throw the next call checks again. Texts
    // changed later are not rechecked.
    device->checked_ = true;
  }
  return *device;
}

}  // namespace Tavi
