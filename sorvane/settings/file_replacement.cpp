// How a replacement stays safe, on each system:
//
// - The temporary file is named after the file, this process and a counter
//   ("<name>.tmp-<pid>-<n>") and created exclusively, so it never opens a file
//   or folder that is already there; a name taken is passed over for the next.
// - A run killed while saving leaves its temporary file behind. The next
//   replacement removes the ones no process is writing: on POSIX systems a
//   writer holds a lock on its temporary file until it is in place (the lock
//   dies with the process); on Windows a file open in another process cannot
//   be removed.
// - The new file takes the old one's place in one step: on POSIX systems
//   with rename(), which is atomic, following a symbolic link to the file it
//   names; on Windows with MoveFileEx through std::filesystem::rename.
#include "file_replacement.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Names tried before giving up when each one is taken.
constexpr int temporary_name_attempts = 100;

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int process_id() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

std::string temporary_name(const std::string& path, int attempt) {
    return temporary_file_prefix(path) + std::to_string(process_id()) + "-" + std::to_string(attempt);
}

// The temporary files in `path`'s folder, left by this or another run.
std::vector<std::string> temporary_files(const std::string& path) {
    const std::string prefix = temporary_file_prefix(path);
    const std::string folder = folder_of(path);
    const std::string name_prefix = prefix.substr(folder.size());
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, name_prefix.size(), name_prefix) == 0) {
            found.push_back(folder + name);
        }
    }
    return found;
}

#ifdef _WIN32

std::optional<std::vector<std::uint8_t>> read_limited(std::FILE* file, std::size_t limit) {
    std::vector<std::uint8_t> bytes(limit);
    const std::size_t got = std::fread(bytes.data(), 1, limit, file);
    if (got == 0 && std::ferror(file) != 0) {
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

// A file open in another process cannot be removed: only abandoned ones go.
void remove_abandoned_temporaries(const std::string& path) {
    for (const std::string& name : temporary_files(path)) {
        std::remove(name.c_str());
    }
}

bool write_all(int file, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int wrote = _write(file, bytes.data() + done, static_cast<unsigned>(bytes.size() - done));
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return _commit(file) == 0;
}

// The C library's rename() does not replace an existing file on Windows; the
// C++ library's replaces it in one step (MoveFileEx), so that there is never a
// moment without the file, and refuses a folder, a file another program holds
// open, and (on Windows itself) a read-only file.
bool move_into_place(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::rename(fs::path(from), fs::path(to), error);
    return !error;
}

#else

void close_file(int file) {
    ::close(file);
}

// The same file is still at `name` (no one removed or replaced it).
bool still_named(int file, const std::string& name) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(file, &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// A temporary file whose lock can be taken has no writer any more.
void remove_abandoned_temporaries(const std::string& path) {
    for (const std::string& name : temporary_files(path)) {
        const int file = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (file < 0) {
            continue;
        }
        struct stat status {};
        if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && ::flock(file, LOCK_EX | LOCK_NB) == 0 &&
            still_named(file, name)) {
            ::unlink(name.c_str());
        }
        close_file(file);
    }
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link, or when the chain is too long, which the rename then replaces).
std::string final_target(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error) {
            return path;
        }
        path = target.is_absolute() ? target.string() : folder_of(path) + target.string();
    }
    return path;
}

bool write_all(int file, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(file, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return ::fsync(file) == 0;
}

#endif

} // namespace

std::string temporary_file_prefix(const std::string& path) {
    return path + ".tmp-";
}

#ifdef _WIN32

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t limit) {
    std::error_code error;
    if (!fs::is_regular_file(fs::path(path), error)) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = read_limited(file, limit);
    std::fclose(file);
    return bytes;
}

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    remove_abandoned_temporaries(path);
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string temporary = temporary_name(path, attempt);
        const int file =
            _open(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (file < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        bool ok = write_all(file, bytes);
        ok = _close(file) == 0 && ok;
        ok = ok && move_into_place(temporary, path);
        if (!ok) {
            std::remove(temporary.c_str());
        }
        return ok;
    }
    return false;
}

#else

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t limit) {
    // Without blocking: opening a named pipe would wait for a writer.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        close_file(file);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(limit);
    std::size_t got = 0;
    bool failed = false;
    while (got < limit) {
        const ssize_t n = ::read(file, bytes.data() + got, limit - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    close_file(file);
    if (failed && got == 0) {
        return std::nullopt;
    }
    bytes.resize(got);
    return bytes;
}

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string target = final_target(path);
    remove_abandoned_temporaries(target);
    if (target != path) {
        remove_abandoned_temporaries(path); // from before the file became a link
    }
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string temporary = temporary_name(target, attempt);
        // The mode that a file created with fopen() gets: the umask decides.
        const int file =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        // Locked until it is in place, so no other run takes it for abandoned;
        // one that removed it before the lock was taken makes us start again.
        if (::flock(file, LOCK_EX) != 0) {
            ::unlink(temporary.c_str());
            close_file(file);
            return false;
        }
        if (!still_named(file, temporary)) {
            close_file(file);
            continue;
        }
        const bool ok = write_all(file, bytes) && ::rename(temporary.c_str(), target.c_str()) == 0;
        if (!ok) {
            ::unlink(temporary.c_str());
        }
        close_file(file);
        return ok;
    }
    return false;
}

#endif
