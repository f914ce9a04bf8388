#include "platform/data/JsonFile.h"

#include <fstream>
#include <sstream>

#include "platform/data/ContentError.h"

namespace engine {

nlohmann::json ReadJsonFile(const std::filesystem::path& fullPath, const std::string& file) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) throw ContentError(file, "", "cannot open the file");
  std::stringstream text;
  text << in.rdbuf();
  try {
    return nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file, "", "invalid JSON at byte " + std::to_string(e.byte) + ": " +
                                     std::string(e.what()).substr(std::string(e.what()).rfind(':') + 2));
  }
}

std::string AssetName(const std::filesystem::path& assetsDir, const std::filesystem::path& full) {
  std::error_code ec;
  auto rel = std::filesystem::relative(full, assetsDir, ec);
  if (ec || rel.empty()) return full.generic_string();
  return rel.generic_string();
}

}  // namespace engine
