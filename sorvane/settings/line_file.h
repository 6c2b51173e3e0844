#pragma once
// A file of text lines that the game appends to and reads back (the record of
// its games), with the care its save file gets: only a regular file is opened
// (through symbolic links), never waited for; it is read from its end and only
// so far; a line always begins on a line of its own; and the runs of the game
// that add lines at the same moment take turns under a lock, so that none is
// lost, including when the file is cut and written anew (file_replacement.h).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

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
// (each with its line end), or nothing for the new line to be appended.
using LinesKeptWhenCut = std::function<std::optional<std::string>(const FileTail& tail)>;

// Adds `line` and a line end to the regular file at `path`, created when
// missing: appended, preceded by a line end when the file's last byte is not
// one; or, when `kept` asks for it from the file's last `tail_bytes`, as the
// last line of a new file after the kept ones, which takes the old file's
// place (its link and permissions kept). Gives true once the line is in the
// file; false, with the file as it was, when it is not a regular file, cannot
// be written, or another run held it for longer than a moment.
bool append_line(const std::string& path, const std::string& line, std::size_t tail_bytes,
                 const LinesKeptWhenCut& kept);
