#include "line_file.h"

#include "file_replacement.h"
#include "regular_file.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

#ifdef _WIN32
constexpr bool open_files_block_replacement = true;
#else
constexpr bool open_files_block_replacement = false;
#endif

// The longest another run may hold the file: its own append, or the writing
// of a cut file, which ends with the new file put on the disk.
constexpr std::chrono::milliseconds lock_wait{2000};

std::optional<FileTail> read_tail(int file, std::size_t most) {
    const std::optional<std::uint64_t> size = open_file_size(file);
    if (!size) {
        return std::nullopt;
    }
    const std::uint64_t start = *size > most ? *size - most : 0;
    const std::optional<std::vector<std::uint8_t>> bytes =
        read_file_at(file, start, static_cast<std::size_t>(*size - start));
    if (!bytes) {
        return std::nullopt;
    }
    return FileTail{std::string(bytes->begin(), bytes->end()), start == 0};
}

enum class Step { appended, failed, cut };

// Under the lock: appends the line, or gives the content of the cut file.
Step append_or_cut(int file, const std::string& line, std::size_t tail_bytes, const LinesKeptWhenCut& kept,
                   std::string& cut_file) {
    const std::optional<std::uint64_t> size = open_file_size(file);
    const std::optional<FileTail> tail = read_tail(file, tail_bytes);
    if (!size || !tail) {
        return Step::failed;
    }
    if (std::optional<std::string> lines = kept(*tail)) {
        cut_file = std::move(*lines) + line + "\n";
        return Step::cut;
    }
    const bool own_line = tail->bytes.empty() || tail->bytes.back() == '\n';
    const std::string text = (own_line ? "" : "\n") + line + "\n";
    if (write_all(file, text.data(), text.size())) {
        return Step::appended;
    }
    // No piece of the line is left behind (the disk full half way).
    truncate_file(file, *size);
    return Step::failed;
}

} // namespace

std::optional<FileTail> read_file_tail(const std::string& path, std::size_t most) {
    const int file = open_regular_file(path, RegularFileAccess::read);
    if (file < 0) {
        return std::nullopt;
    }
    std::optional<FileTail> tail = read_tail(file, most);
    close_file(file);
    return tail;
}

bool append_line(const std::string& path, const std::string& line, std::size_t tail_bytes,
                 const LinesKeptWhenCut& kept) {
    const auto deadline = std::chrono::steady_clock::now() + lock_wait;
    while (true) {
        const int file = open_regular_file(path, RegularFileAccess::read_and_append);
        if (file < 0) {
            return false;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (!lock_file(file, std::max(left, std::chrono::milliseconds(0)))) {
            close_file(file);
            return false;
        }
        // The run that held the lock may have put a cut file in this one's
        // place: the line goes to the file the name gives now.
        if (!path_names_file(path, file)) {
            close_file(file);
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            continue;
        }
        std::string cut_file;
        const Step step = append_or_cut(file, line, tail_bytes, kept, cut_file);
        if (step != Step::cut) {
            close_file(file);
            return step == Step::appended;
        }
        // The lock is held until the cut file is in place, so that a run
        // waiting for it then finds the new file at the name. A file open
        // anywhere cannot be replaced on Windows: there it is closed, and its
        // lock let go, first.
        if (open_files_block_replacement) {
            close_file(file);
        }
        const bool replaced = replace_file(path, std::vector<std::uint8_t>(cut_file.begin(), cut_file.end()));
        if (!open_files_block_replacement) {
            close_file(file);
        }
        return replaced;
    }
}
