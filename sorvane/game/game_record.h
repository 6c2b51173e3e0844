#pragma once
// The record of every game: one line per game appended to "Parties.txt"
// beside the save file, the last 1,000 games kept. A line holds, separated by
// tabs: the local date and time (ISO 8601), the mode (1 or 2), the character,
// the AI number, the level, the challenge (0 or 1), the cells a side, the
// result (1 or 2 for the winning player, 0 for a draw, A for abandoned) and
// the moves as a column string ("1" to "9", then "a" to "j").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* game_record_file_name = "Parties.txt";
inline constexpr std::size_t game_record_limit = 1000;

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

// The records a file holds, oldest first; damaged lines are skipped.
std::vector<GameRecord> read_game_records(const std::string& path);
// Appends a record, keeping the last `limit` lines (damaged ones dropped when
// the file is cut). Gives false when the file could not be written; nothing
// else is lost then.
bool append_game_record(const std::string& path, const GameRecord& record,
                        std::size_t limit = game_record_limit);

// The game under way, from the live settings and the move log, with its
// result and the local time now.
GameRecord record_of_current_game(char result);

// Writes the record of the game under way to the data folder once per game:
// a decided game when it is decided, a game with moves left undecided
// (restart, return home, end of the run) as abandoned. Games without a move
// are not recorded.
void record_game_if_decided();
void record_game_as_abandoned();
// Forgets which game was recorded (a new run).
void forget_recorded_game();
