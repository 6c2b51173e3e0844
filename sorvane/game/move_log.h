#pragma once
// The moves of the game under way, in the order their tokens were dropped,
// written where a move's token is dropped on the real board (the turn
// handler, the reply, the engine's real game), never by trial moves.
#include <cstdint>
#include <string>

// Player 1 drops the first token and the players take turns, so a move's
// place in the log tells whose it is.
struct LoggedMove {
    std::int32_t column; // grid column, 1 .. board_size - 1
};

// More than any grid holds: a full log stops taking moves.
inline constexpr int move_log_capacity = 441;

struct MoveLog {
    LoggedMove moves[move_log_capacity];
    std::int32_t count;
};

extern MoveLog move_log;

void clear_move_log();
void log_move(std::int32_t column);

// The columns of the moves as one character each: "1" to "9", then "a" to
// "j" for columns 10 to 19 ("?" for a column outside them).
std::string move_string(const MoveLog& log);
