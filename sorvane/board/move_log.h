#pragma once
// The moves of the game under way, in the order their tokens were dropped,
// written where a move's token is dropped on the real board (the turn
// handler, the reply, the engine's real game), never by trial moves.
#include <cstdint>
#include <string>

struct LoggedMove {
    std::int32_t column;           // grid column, 1 .. board_size - 1
    std::int32_t player;           // 1 or 2
    std::int32_t follow_up_column; // the turn handler's column when the follow-up ran, 0 before
};

// More than any grid holds: a full log stops taking moves.
inline constexpr int move_log_capacity = 441;

struct MoveLog {
    LoggedMove moves[move_log_capacity];
    std::int32_t count;
};

extern MoveLog move_log;

void clear_move_log();
void log_move(std::int32_t column, std::int32_t player);
// Notes the follow-up's column on the last move logged.
void log_follow_up_column(std::int32_t column);

// The columns of the moves as one character each: "1" to "9", then "a" to
// "j" for columns 10 to 19 ("?" for a column outside them).
std::string move_string(const MoveLog& log);
