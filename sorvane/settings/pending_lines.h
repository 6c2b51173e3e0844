#pragma once
// The lines that a run could not add to a line file (line_file.h) before it
// ended, because another run held the file's lock all the while: they are
// kept beside the file, in files of their own named "<file>.en-attente-"
// followed by the time they were kept (in milliseconds) and the process, and
// the next run that holds the file's lock adds them before its own lines and
// removes those files. Each is written whole before it appears under its name
// (file_replacement.h), so a run never takes a half-written one.
#include <cstddef>
#include <string>
#include <vector>

// The names of `path`'s pending files begin so.
std::string pending_file_prefix(const std::string& path);

// Keeps `lines` (each without its line end) in a new pending file beside
// `path`; false when it cannot be written.
bool keep_pending_lines(const std::string& path, const std::vector<std::string>& lines);

// The lines of `path`'s pending files, the oldest file first (at most
// `most_bytes` of each, from its end), the files taken being removed. Only
// called by a run that holds `path`'s lock, so no two runs take the same file.
std::vector<std::string> take_pending_lines(const std::string& path, std::size_t most_bytes);

// The same lines, the files left in place (for reading).
std::vector<std::string> read_pending_lines(const std::string& path, std::size_t most_bytes);
