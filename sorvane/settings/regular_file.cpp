// How a file is opened only when it is a regular one, on each system:
//
// - POSIX: the name is looked at first (through links) and nothing else than a
//   regular file or no file at all is opened, so that no device sees an open;
//   the open itself does not block (a named pipe put there meanwhile would
//   wait for a writer or a reader), and what was opened is checked once more.
// - Windows: the name is looked at first; named pipes and devices do not live
//   among the files there.
//
// The lock between runs: flock() on POSIX systems, held by the open file and
// let go when it is closed or the process ends; on Windows a lock on one byte
// far past the end of any such file, which no read or write ever touches.
#include "regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/locking.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// How often a lock held by another run is tried again.
constexpr std::chrono::milliseconds lock_retry{1};

enum class LockTry { taken, held_elsewhere, failed };

} // namespace

#ifdef _WIN32

namespace {

constexpr long lock_offset = 0x7FFFFFF0;

} // namespace

int open_regular_file(const std::string& path, RegularFileAccess access) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    const bool missing = status.type() == std::filesystem::file_type::not_found;
    if (!missing && status.type() != std::filesystem::file_type::regular) {
        return -1;
    }
    if (access == RegularFileAccess::read) {
        return missing ? -1 : _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    }
    return _open(path.c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
}

void close_file(int file) {
    _close(file);
}

std::optional<std::uint64_t> open_file_size(int file) {
    const long long size = _filelengthi64(file);
    if (size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size);
}

namespace {

// One read or write of at most a gigabyte: what the call takes at once.
constexpr std::size_t most_at_once = std::size_t{1} << 30;

bool seek_to(int file, std::uint64_t offset) {
    return _lseeki64(file, static_cast<long long>(offset), SEEK_SET) >= 0;
}

// The file position follows the reads, which are in order.
std::ptrdiff_t read_some(int file, std::uint8_t* bytes, std::size_t size, std::uint64_t) {
    return _read(file, bytes, static_cast<unsigned>(std::min(size, most_at_once)));
}

std::ptrdiff_t write_some(int file, const char* bytes, std::size_t size) {
    return _write(file, bytes, static_cast<unsigned>(std::min(size, most_at_once)));
}

} // namespace

bool sync_file(int file) {
    return _commit(file) == 0;
}

bool truncate_file(int file, std::uint64_t size) {
    return _chsize_s(file, static_cast<long long>(size)) == 0;
}

namespace {

LockTry try_lock(int file) {
    return _lseek(file, lock_offset, SEEK_SET) == lock_offset && _locking(file, _LK_NBLCK, 1) == 0
               ? LockTry::taken
               : LockTry::held_elsewhere;
}

} // namespace

// A file open here cannot be replaced on Windows.
bool path_names_file(const std::string&, int) {
    return true;
}

#else

int open_regular_file(const std::string& path, RegularFileAccess access) {
    struct stat named {};
    const bool missing = ::stat(path.c_str(), &named) != 0;
    if (!missing && !S_ISREG(named.st_mode)) {
        return -1;
    }
    const int flags = access == RegularFileAccess::read ? O_RDONLY : O_RDWR | O_APPEND | O_CREAT;
    const int file = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (file < 0) {
        return -1;
    }
    struct stat opened {};
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(file);
        return -1;
    }
    return file;
}

void close_file(int file) {
    ::close(file);
}

std::optional<std::uint64_t> open_file_size(int file) {
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

namespace {

bool seek_to(int, std::uint64_t) {
    return true;
}

std::ptrdiff_t read_some(int file, std::uint8_t* bytes, std::size_t size, std::uint64_t offset) {
    ssize_t n = 0;
    do {
        n = ::pread(file, bytes, size, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    return n;
}

std::ptrdiff_t write_some(int file, const char* bytes, std::size_t size) {
    ssize_t n = 0;
    do {
        n = ::write(file, bytes, size);
    } while (n < 0 && errno == EINTR);
    return n;
}

} // namespace

bool sync_file(int file) {
    return ::fsync(file) == 0;
}

bool truncate_file(int file, std::uint64_t size) {
    return ::ftruncate(file, static_cast<off_t>(size)) == 0;
}

namespace {

LockTry try_lock(int file) {
    if (::flock(file, LOCK_EX | LOCK_NB) == 0) {
        return LockTry::taken;
    }
    return errno == EWOULDBLOCK || errno == EINTR ? LockTry::held_elsewhere : LockTry::failed;
}

} // namespace

bool path_names_file(const std::string& path, int file) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

#endif

std::optional<std::vector<std::uint8_t>> read_file_at(int file, std::uint64_t offset, std::size_t limit) {
    if (!seek_to(file, offset)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(limit);
    std::size_t got = 0;
    while (got < limit) {
        const std::ptrdiff_t n = read_some(file, bytes.data() + got, limit - got, offset + got);
        if (n < 0 && got == 0) {
            return std::nullopt;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

bool write_all(int file, const char* bytes, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const std::ptrdiff_t wrote = write_some(file, bytes + done, size - done);
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

FileLock lock_file(int file, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const LockTry tried = try_lock(file);
        if (tried != LockTry::held_elsewhere) {
            return tried == LockTry::taken ? FileLock::taken : FileLock::failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return FileLock::held_elsewhere;
        }
        std::this_thread::sleep_for(lock_retry);
    }
}
