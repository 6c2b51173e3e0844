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
//   names, the new file getting the old one's permissions first; on Windows
//   with MoveFileEx through std::filesystem::rename.
#include "file_replacement.h"

#include "regular_file.h"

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
    return files_named_from(temporary_file_prefix(path));
}

#ifdef _WIN32

// A file open in another process cannot be removed: only abandoned ones go.
void remove_abandoned_temporaries(const std::string& path) {
    for (const std::string& name : temporary_files(path)) {
        std::remove(name.c_str());
    }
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

// The new file takes the permissions of the one it replaces (a file only its
// owner may read stays so; a read-only one stays read-only).
void keep_mode_of(const std::string& target, int file) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(file, old.st_mode & 0777);
    }
}

#endif

bool write_all_and_sync(int file, const std::vector<std::uint8_t>& bytes) {
    return write_all(file, reinterpret_cast<const char*>(bytes.data()), bytes.size()) && sync_file(file);
}

} // namespace

std::string temporary_file_prefix(const std::string& path) {
    return path + ".tmp-";
}

std::vector<std::string> files_named_from(const std::string& prefix) {
    const std::string folder = folder_of(prefix);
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

std::optional<std::vector<std::uint8_t>> read_regular_file(const std::string& path, std::size_t limit) {
    const int file = open_regular_file(path, RegularFileAccess::read);
    if (file < 0) {
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> bytes = read_file_at(file, 0, limit);
    close_file(file);
    return bytes;
}

#ifdef _WIN32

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
        bool ok = write_all_and_sync(file, bytes);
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

bool replace_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string target = final_target(path);
    remove_abandoned_temporaries(target);
    if (target != path) {
        remove_abandoned_temporaries(path); // from before the file became a link
    }
    for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
        const std::string temporary = temporary_name(target, attempt);
        // The mode that a file created with fopen() gets, the umask deciding,
        // until the mode of the file it replaces is taken below.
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
        keep_mode_of(target, file);
        const bool ok = write_all_and_sync(file, bytes) && ::rename(temporary.c_str(), target.c_str()) == 0;
        if (!ok) {
            ::unlink(temporary.c_str());
        }
        close_file(file);
        return ok;
    }
    return false;
}

#endif
