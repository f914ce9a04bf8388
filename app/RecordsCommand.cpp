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
/// write start with a dot and are not records. Whatever the entry is (a folder, a FIFO, a
/// link to nothing), a save file's name makes it one the game would try to open.
bool HasSaveFileName(const fs::path& path, const std::string& suffix) {
  const std::string name = path.filename().string();
  return name.starts_with("(") && name.ends_with(suffix) && name.size() > suffix.size();
}

/// The file name with every byte that could break the line or fool the terminal written as
/// an escape (\n, \xHH, \\), so that each record stays one line.
std::string Escaped(const std::string& name) {
  std::string out;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out;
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
    if (HasSaveFileName(entry.path(), suffix)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::string json;
    std::string problem;
    const std::string name = Escaped(file.filename().string());
    if (Tavi::File::Inspect(file.string(), json, problem)) {
      std::fprintf(out, "%s %s\n", name.c_str(), OneLine(json).c_str());
    } else {
      std::fprintf(out, "%s damaged: %s\n", name.c_str(), OneLine(problem).c_str());
    }
  }
  return 0;
}

}  // namespace app
