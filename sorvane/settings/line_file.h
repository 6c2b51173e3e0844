#pragma once
// A file of text lines that the game appends to and reads back (the record of
// its games), with the care its save file gets: only a regular file is opened
// (through symbolic links), never waited for; it is read from its end and only
// so far; a line always begins on a line of its own; and the runs of the game
// that add lines at the same moment take turns under a lock, so that none is
// lost, including when the file is cut and written anew (file_replacement.h).
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The last bytes of a file.
struct FileTail {
    std::string bytes;
    bool whole_file = false; // they begin at the file's beginning
};

// The last `most` bytes of the regular file at `path`; nothing when there is
// no such file or something else at its name (a folder, a device, a named
// pipe), or it cannot be read.
std::optional<FileTail> read_file_tail(const std::string& path, std::size_t most);

// From the file's last bytes, the lines to keep when the file is to be cut
// to make room for `new_lines` more (each with its line end), or nothing for
// the new lines to be appended.
using LinesKeptWhenCut =
    std::function<std::optional<std::string>(const FileTail& tail, std::size_t new_lines)>;

// Lines to write before the given ones, asked for once the file's lock is
// held (the lines that earlier runs could not write, see pending_lines.h).
using OlderLines = std::function<std::vector<std::string>()>;

enum class LineAppend {
    written,
    busy,   // another run held the file's lock for the whole wait
    failed, // not a regular file, or it cannot be written
};

// Adds `lines` (each without its line end) to the regular file at `path`,
// created when missing, each ended with a line feed: appended, preceded by a
// line end when the file's last byte is not one; or, when `kept` asks for it
// from the file's last `tail_bytes`, after the kept lines in a new file, which
// takes the old file's place (its link and permissions kept). A cut that
// cannot be made (no temporary file can be created beside the file, the file
// held open on Windows) appends instead: the next append cuts. Another run's
// lock is waited for at most `lock_wait`. The lines are written all or none:
// anything but `written` leaves the file as it was. `older`, when given, is
// asked once the lock is held, and its lines go first.
LineAppend append_lines(const std::string& path, const std::vector<std::string>& lines,
                        std::size_t tail_bytes, const LinesKeptWhenCut& kept,
                        std::chrono::milliseconds lock_wait, const OlderLines& older = {});
