#pragma once
// Reading and replacing a small file safely: only a regular file is read, and
// only up to a limit; a replacement is written to a temporary file of its own
// in the same folder and then takes the file's place in one step, so the old
// file stays whole until the new one is complete.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The first `limit` bytes (or fewer) of the regular file at `path`, through
// symbolic links. Nothing when there is no such file or it is something else
// (a folder, a device, a named pipe): that is never waited for nor read.
std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t limit);

// Writes `bytes` to a new temporary file created exclusively beside the file
// at `path` and puts it in that file's place. When `path` is a symbolic link,
// its final target is replaced and the link kept; the new file keeps the
// permissions of the one it replaces (on POSIX systems). Temporary files that an
// earlier run left behind (killed while saving) are removed first. Gives
// false, with the old file untouched and no temporary left, when that fails.
bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The prefix of the temporary files of `path`'s replacement, in its folder.
std::string temporary_file_prefix(const std::string& path);

// The names in `prefix`'s folder that begin with its last part (the folder
// itself kept in front of each).
std::vector<std::string> files_named_from(const std::string& prefix);
