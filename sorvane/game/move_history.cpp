#include "move_history.h"

#include "game_lifecycle.h"
#include "game_snapshot.h"
#include "move_log.h"

#include <vector>

namespace {

std::vector<GameSnapshot> positions;
std::size_t current = 0;
// The game the positions belong to.
std::int32_t history_game = -1;

bool belongs_to_this_game() {
    return history_game == games_started && current < positions.size();
}

bool restore_position(std::size_t index) {
    // A game with a move played stays under way, whatever position it is
    // taken back to: the statistics count it as they would without undo.
    const std::int32_t in_progress = game_in_progress;
    restore_game_snapshot(positions[index]);
    game_in_progress = in_progress != 0 ? in_progress : game_in_progress;
    current = index;
    return true;
}

} // namespace

void history_before_move() {
    if (move_log.count == 0 || !belongs_to_this_game()) {
        positions.clear();
        positions.push_back(take_game_snapshot());
        current = 0;
        history_game = games_started;
    }
}

void history_move_placed() {
    if (belongs_to_this_game()) {
        positions.resize(current + 1);
    }
}

void history_answer_done() {
    if (!belongs_to_this_game()) {
        return;
    }
    positions.resize(current + 1);
    positions.push_back(take_game_snapshot());
    current = positions.size() - 1;
}

bool history_can_undo() {
    return belongs_to_this_game() && current > 0;
}

bool history_can_redo() {
    return belongs_to_this_game() && current + 1 < positions.size();
}

bool history_undo() {
    return history_can_undo() && restore_position(current - 1);
}

bool history_redo() {
    return history_can_redo() && restore_position(current + 1);
}

void clear_history() {
    positions.clear();
    current = 0;
    history_game = -1;
}
