/*
 * Keeps the moves of the game under way in one global log of fixed size, and spells a log out as
 * text.
 */
#include "move_log.h"

MoveLog move_log = {};

void clear_move_log() {
    move_log.count = 0;
}

void log_move(std::int32_t column) {
    // Both bounds are tested because the count is the index written next; a move that fails is
    // dropped silently.
    if (move_log.count < 0 || move_log.count >= move_log_capacity) {
        return;
    }
    move_log.moves[move_log.count] = {column};
    ++move_log.count;
}

std::string move_string(const MoveLog& log) {
    std::string text;
    for (std::int32_t i = 0; i < log.count && i < move_log_capacity; ++i) {
        const std::int32_t column = log.moves[i].column;
        if (column >= 1 && column <= 9) {
            text += static_cast<char>('0' + column);
        } else if (column >= 10 && column <= 19) {
            text += static_cast<char>('a' + column - 10);
        } else {
            text += '?';
        }
    }
    return text;
}
