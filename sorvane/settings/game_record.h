#pragma once
// The record of every game: one line per game appended to "Parties.txt"
// beside the save file, the last 1,000 games kept. A line holds, separated by
// tabs: the local date and time (ISO 8601), the mode (1 or 2), the character,
// the AI number, the level, the challenge (0 or 1), the cells a side, the
// result (1 or 2 for the winning player, 0 for a draw, A for abandoned) and
// the moves as a column string ("1" to "9", then "a" to "j").
#include "line_writer.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* game_record_file_name = "Parties.txt";
inline constexpr std::size_t game_record_limit = 1000;
// The longest line of a game, its line end left out: the date and time, six
// numbers of at most eleven characters ("-2147483648"), the result, one move
// for each cell of the largest grid (19 by 19) and the eight tabs. A longer
// line is damaged.
inline constexpr std::size_t game_record_moves_limit = 19 * 19;
inline constexpr std::size_t game_record_longest_line = 19 + 6 * 11 + 1 + game_record_moves_limit + 8;
// What `limit` lines of the longest kind take with their line ends ("\r\n"),
// and the one byte before them that tells whether the first is whole: the
// most of the file that is read, from its end, whatever it holds.
constexpr std::size_t game_record_tail_bytes(std::size_t limit) {
    return limit * (game_record_longest_line + 2) + 1;
}

struct GameRecord {
    std::string date_time; // "2026-12-16T14:05:09"
    std::int32_t mode;
    std::int32_t character;
    std::int32_t ai_number;
    std::int32_t level;
    std::int32_t challenge;
    std::int32_t cells;
    char result; // '1', '2', '0' or 'A'
    std::string moves;
};

std::string format_record_line(const GameRecord& record);
// The record of a line, or nothing for a damaged one.
std::optional<GameRecord> parse_record_line(const std::string& line);

// The records of the file's last `limit` lines at most, oldest first
// (damaged lines skipped): none when there is no file; nothing when something
// else than a regular file is there (a folder, a device, a named pipe) or it
// cannot be read.
std::optional<std::vector<GameRecord>> read_game_records(const std::string& path,
                                                         std::size_t limit = game_record_limit);
// Appends a record on a line of its own, keeping the last `limit` lines: a
// file that holds `limit` lines, or more than they can take, is written anew
// with the last records and the new one (the damaged lines dropped); when
// that cannot be done (no temporary file can be made beside it) the record is
// appended all the same. Two runs of the game appending at once take turns,
// each waiting at most two seconds for the other. Gives false when the line
// could not be written; nothing else is lost then.
bool append_game_record(const std::string& path, const GameRecord& record,
                        std::size_t limit = game_record_limit);

// How the game's own writer adds records (line_writer.h): the last
// `game_record_limit` kept, a tenth of a second's wait for another run's lock
// at each try.
LineFileRules game_record_file_rules();

// The games of the file at `path` as read_game_records() gives them, followed
// by those of this run and of earlier ones that are still on their way to it
// (line_writer.h, pending_lines.h): the last `game_record_limit` of them.
std::optional<std::vector<GameRecord>> read_recorded_games(const std::string& path);

// The end of the run: the records still on their way get a last try, those
// another run keeps out of the file go to a pending file beside it. Waits at
// most `bound`; true when every record is in the file or a pending file.
bool finish_game_records(std::chrono::milliseconds bound);
// The bound the game gives it: the writer's try under way and one more take at
// most a fifth of a second when another run holds the file; the rest covers a
// slow disk.
inline constexpr std::chrono::milliseconds game_record_end_wait{2000};
// Waits at most `bound` for the records given so far to be written (tests).
bool wait_for_game_records(std::chrono::milliseconds bound);

// The game under way, from the live settings and the move log, with its
// result and the local time now.
GameRecord record_of_current_game(char result);

// Writes the record of the game under way to the data folder once per game,
// from a thread of its own (the window never waits for the file):
// a decided game when it is decided, a game left undecided once a move was
// played (restart, return home, end of the run) as abandoned, with the moves
// still on the board (none after every move was taken back), as the
// statistics count it lost. Games without a move are not recorded. A record
// that cannot be written changes nothing else.
void record_game_if_decided();
void record_game_as_abandoned();
// Forgets which game was recorded (a new run).
void forget_recorded_game();
