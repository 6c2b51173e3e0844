/*
 * Keeps lines that could not reach their file in separate files beside it, until a later write
 * takes them back. Each call that keeps lines makes a new file, named from the target's path, the
 * time and the process id, so runs do not write into each other's. Taking and reading both go
 * through the files in name order, which is time order, and parse them alike; taking also deletes
 * them.
 */
#include "pending_lines.h"

#include "file_replacement.h"
#include "line_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace {

int process_id() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<int>(::getpid());
#endif
}

// Twenty digits: the names sort as the times do.
std::string padded(long long number) {
    // A 13-digit millisecond count gets seven zeros in front; without them a shorter number could
    // sort after a longer one.
    std::string digits = std::to_string(number);
    return std::string(digits.size() < 20 ? 20 - digits.size() : 0, '0') + digits;
}

// The pending files, oldest first; the temporary files of their writing left
// out.
std::vector<std::string> pending_files(const std::string& path) {
    std::vector<std::string> names = files_named_from(pending_file_prefix(path));
    names.erase(
        std::remove_if(names.begin(), names.end(),
                       [](const std::string& name) { return name.find(".tmp-") != std::string::npos; }),
        names.end());
    std::sort(names.begin(), names.end());
    return names;
}

// The lines of a pending file's last `most_bytes`: a first line cut by the
// bound is left out, so are empty lines.
void add_lines_of(const std::string& name, std::size_t most_bytes, std::vector<std::string>& lines) {
    const std::optional<FileTail> tail = read_file_tail(name, most_bytes);
    if (!tail) {
        return;
    }
    std::size_t start = 0;
    if (!tail->whole_file) {
        const std::size_t first_end = tail->bytes.find('\n');
        // When the tail starts inside the file, "ab\ncd\n" gives start 3 and only "cd" is kept.
        // With no line feed at all, start is the tail's size and nothing is added.
        start = first_end == std::string::npos ? tail->bytes.size() : first_end + 1;
    }
    while (start < tail->bytes.size()) {
        std::size_t end = tail->bytes.find('\n', start);
        if (end == std::string::npos) {
            end = tail->bytes.size();
        }
        std::string line = tail->bytes.substr(start, end - start);
        // Drops the carriage return of a CRLF line end, so a line holding nothing else counts as
        // empty.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
}

} // namespace

std::string pending_file_prefix(const std::string& path) {
    return path + ".en-attente-";
}

bool keep_pending_lines(const std::string& path, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return true;
    }
    std::vector<std::uint8_t> bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.push_back('\n');
    }
    const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // The time comes first so that sorting the names sorts by age; the process id parts runs that
    // write in the same millisecond.
    const std::string stem = pending_file_prefix(path) + padded(now) + "-" + std::to_string(process_id());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem;
        if (attempt > 0) {
            name += '-';
            name += std::to_string(attempt);
        }
        std::error_code error;
        // symlink_status does not follow links, so even a link to nothing counts as a name in use.
        // A used name is passed over, since replace_file would put the new lines in place of the
        // older ones; the next attempts add "-1", "-2" and so on.
        if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
            continue;
        }
        return replace_file(name, bytes);
    }
    return false;
}

// Once taken, the lines exist only in the caller's memory, so the caller must write them or keep
// them again. The line writer calls this under the target file's lock, so that two runs do not
// take the same lines.
std::vector<std::string> take_pending_lines(const std::string& path, std::size_t most_bytes) {
    std::vector<std::string> lines;
    for (const std::string& name : pending_files(path)) {
        std::vector<std::string> of_file;
        add_lines_of(name, most_bytes, of_file);
        // A file that stays would be taken again by the next run.
        if (std::remove(name.c_str()) == 0) {
            lines.insert(lines.end(), of_file.begin(), of_file.end());
        }
    }
    return lines;
}

std::vector<std::string> read_pending_lines(const std::string& path, std::size_t most_bytes) {
    std::vector<std::string> lines;
    for (const std::string& name : pending_files(path)) {
        // The files stay in place, so a second call can give the same lines again.
        add_lines_of(name, most_bytes, lines);
    }
    return lines;
}
