#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Writes a whole file so that readers only ever see the old or the new content: the bytes go
/// to a temporary file in the same directory, are flushed to disk, then renamed over the old
/// file. On failure the old file is left as it was, the temporary removed, and error (if given)
/// says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                         std::string* error = nullptr);

/// Reads a whole file; false if it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

/// Reads a whole regular file (a link is followed) of at most maxBytes; false with the problem
/// for anything else: a missing file, a dangling link, a directory, a FIFO or device (never
/// waited on), a file larger than maxBytes (never read into memory), a read error.
bool ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& out,
                     std::string& problem);

/// Test hook: makes the next atomic writes fail after writing this many bytes of the temporary
/// file (as a full disk or a crash would), -1 to write normally.
void SetAtomicWriteFailureAfter(long bytes);

}  // namespace engine
