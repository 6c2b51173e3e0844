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

// The lines, each ended with a line feed.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// Under the lock: `text` added at the file's end, on a line of its own. No
// piece of it is left behind when it does not fit (the disk full half way).
bool append_text(int file, const std::string& text) {
    const std::optional<std::uint64_t> size = open_file_size(file);
    const std::optional<FileTail> last = read_tail(file, 1);
    if (!size || !last) {
        return false;
    }
    const bool own_line = last->bytes.empty() || last->bytes.back() == '\n';
    const std::string all = (own_line ? "" : "\n") + text;
    if (write_all(file, all.data(), all.size())) {
        return true;
    }
    truncate_file(file, *size);
    return false;
}

enum class Step { appended, failed, cut };

// Under the lock: appends the lines, or gives the content of the cut file.
Step append_or_cut(int file, const std::vector<std::string>& lines, std::size_t tail_bytes,
                   const LinesKeptWhenCut& kept, std::string& cut_file) {
    const std::optional<FileTail> tail = read_tail(file, tail_bytes);
    if (!tail) {
        return Step::failed;
    }
    if (std::optional<std::string> kept_lines = kept(*tail, lines.size())) {
        cut_file = std::move(*kept_lines) + joined(lines);
        return Step::cut;
    }
    return append_text(file, joined(lines)) ? Step::appended : Step::failed;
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

LineAppend append_lines(const std::string& path, const std::vector<std::string>& lines,
                        std::size_t tail_bytes, const LinesKeptWhenCut& kept,
                        std::chrono::milliseconds lock_wait, const OlderLines& older) {
    const auto deadline = std::chrono::steady_clock::now() + lock_wait;
    std::vector<std::string> all = lines;
    bool older_asked = !older;
    // A cut that could not be made: the lines are appended instead.
    bool append_only = false;
    while (true) {
        const int file = open_regular_file(path, RegularFileAccess::read_and_append);
        if (file < 0) {
            return LineAppend::failed;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const FileLock lock = lock_file(file, std::max(left, std::chrono::milliseconds(0)));
        if (lock != FileLock::taken) {
            close_file(file);
            return lock == FileLock::held_elsewhere ? LineAppend::busy : LineAppend::failed;
        }
        // The run that held the lock may have put a cut file in this one's
        // place: the lines go to the file the name gives now.
        if (!path_names_file(path, file)) {
            close_file(file);
            if (std::chrono::steady_clock::now() >= deadline) {
                return LineAppend::busy;
            }
            continue;
        }
        if (!older_asked) {
            older_asked = true;
            std::vector<std::string> first = older();
            all.insert(all.begin(), first.begin(), first.end());
        }
        if (append_only) {
            const bool appended = append_text(file, joined(all));
            close_file(file);
            return appended ? LineAppend::written : LineAppend::failed;
        }
        std::string cut_file;
        const Step step = append_or_cut(file, all, tail_bytes, kept, cut_file);
        if (step != Step::cut) {
            close_file(file);
            return step == Step::appended ? LineAppend::written : LineAppend::failed;
        }
        // The lock is held until the cut file is in place, so that a run
        // waiting for it then finds the new file at the name. A file open
        // anywhere cannot be replaced on Windows: there it is closed, and its
        // lock let go, first, and taken again for an append when the cut
        // fails.
        if (open_files_block_replacement) {
            close_file(file);
        }
        const bool replaced = replace_file(path, std::vector<std::uint8_t>(cut_file.begin(), cut_file.end()));
        if (open_files_block_replacement) {
            if (replaced) {
                return LineAppend::written;
            }
            append_only = true;
            continue;
        }
        const bool written = replaced || append_text(file, joined(all));
        close_file(file);
        return written ? LineAppend::written : LineAppend::failed;
    }
}
