#pragma once
// The few operations on an open file that the game's own files need, on each
// system, over the C runtime's file descriptors. A file is only ever opened
// when it is a regular one: a folder, a device or a named pipe at its name is
// neither opened for long nor waited for.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class RegularFileAccess {
    read,
    read_and_append, // created when missing (mode 0666 less the umask)
};

// The regular file at `path`, through symbolic links, open; -1 when there is
// no such file (for reading), something else at its name, or it cannot be
// opened so.
int open_regular_file(const std::string& path, RegularFileAccess access);
void close_file(int file);

// The size of an open file, or nothing.
std::optional<std::uint64_t> open_file_size(int file);

// Up to `limit` bytes from `offset` (fewer at the file's end); nothing when
// reading fails before the first byte.
std::optional<std::vector<std::uint8_t>> read_file_at(int file, std::uint64_t offset, std::size_t limit);

// Writes all of `bytes` at the file's current position (its end when it was
// opened for appending).
bool write_all(int file, const char* bytes, std::size_t size);
// Puts what was written on the disk.
bool sync_file(int file);
// Cuts the file back to `size` bytes.
bool truncate_file(int file, std::uint64_t size);

// Takes the lock that the runs of the game take on a file before they change
// it, waiting at most `wait` for another run to let it go. It is held until
// the file is closed.
enum class FileLock { taken, held_elsewhere, failed };
FileLock lock_file(int file, std::chrono::milliseconds wait);

// `path` still names the open file (no other run has put a new file in its
// place meanwhile).
bool path_names_file(const std::string& path, int file);
