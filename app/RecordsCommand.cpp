#include "app/RecordsCommand.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/Device.h"
#include "foundation/File.h"

namespace app {

namespace fs = std::filesystem;

namespace {

/// Save files are named "(" + record type + ")" + suffix; temporary files of an unfinished
/// write start with a dot and are not records.
bool IsSaveFile(const fs::directory_entry& entry, const std::string& suffix) {
  std::error_code ec;
  if (!entry.is_regular_file(ec)) return false;
  const std::string name = entry.path().filename().string();
  return name.starts_with("(") && name.ends_with(suffix) && name.size() > suffix.size();
}

/// The JSON on one line: a hand-edited file may hold line breaks between tokens.
std::string OneLine(std::string json) {
  std::replace(json.begin(), json.end(), '\n', ' ');
  std::replace(json.begin(), json.end(), '\r', ' ');
  return json;
}

}  // namespace

int PrintRecords(const fs::path& dataDir, std::FILE* out) {
  const std::string suffix = Tavi::Device::Require().fileType;
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec)) {
    std::fprintf(stderr, "hatrush records: no save files: %s is not a directory\n",
                 dataDir.string().c_str());
    return 0;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    if (IsSaveFile(entry, suffix)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string json;
    std::string problem;
    const std::string name = file.filename().string();
    if (Tavi::File::Inspect(file.string(), json, problem)) {
      std::fprintf(out, "%s %s\n", name.c_str(), OneLine(json).c_str());
    } else {
      std::fprintf(out, "%s damaged: %s\n", name.c_str(), OneLine(problem).c_str());
    }
  }
  return 0;
}

}  // namespace app
