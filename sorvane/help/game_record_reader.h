#pragma once
// Reads back the record of finished games ("Parties.txt"): one line a game,
// tab-separated fields: date and time, mode (1 or 2), character, AI number,
// level, challenge (0 or 1), cells a side, result (0, 1, 2 or A), moves as the
// solver's move string. A damaged line is skipped.
#include <istream>
#include <optional>
#include <string>

inline constexpr const char* game_record_file_name = "Parties.txt";

struct RecordedGame {
    int player_count = 1;
    int character = 0;
    int ai_number = 0;
    int level = 0;
    int challenge = 0;
    int cells_a_side = 7;
    char result = 'A';
    std::string moves;
};

// One line, or nullopt when it is damaged (fields missing or out of range,
// or moves that do not replay on the game's rules).
std::optional<RecordedGame> read_recorded_game(const std::string& line);

// The last sound line of the record.
std::optional<RecordedGame> last_recorded_game(std::istream& record);
