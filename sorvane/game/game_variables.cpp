#include "game_variables.h"

#include "board.h"
#include "engine_bridge.h"
#include "game_lifecycle.h"
#include "line_check.h"
#include "move_log.h"
#include "settings.h"
#include "special_rules.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr NewRunValue zeroes{NewRunValue::zeroes, 0};
constexpr NewRunValue with_the_settings{NewRunValue::with_the_settings, 0};
constexpr NewRunValue starts_at(std::int32_t number) {
    return {NewRunValue::number, number};
}

constexpr unsigned undo = carried_by_undo;
constexpr unsigned review = carried_by_review;
constexpr unsigned neither = carried_by_neither;

// An entry of the list, checked as it is made: a variable copied as bytes,
// and a start value other than zero bytes only for a 32-bit number.
template <typename T>
consteval GameVariable game_variable(const char* name, T& variable, NewRunValue at_new_run,
                                     unsigned carried_by) {
    static_assert(std::is_trivially_copyable_v<T>, "a game variable is copied as bytes");
    if (at_new_run.kind != NewRunValue::zeroes && !std::is_same_v<T, std::int32_t>) {
        throw "only a 32-bit number starts at a number or with the settings";
    }
    return {name, &variable, sizeof variable, at_new_run, carried_by};
}

constexpr GameVariable game_variable_list[] = {
    // The board and whose turn it is.
    game_variable("mat", mat, zeroes, undo | review),
    game_variable("current_player", current_player, starts_at(1), undo | review),
    game_variable("turn_phase", turn_phase, starts_at(1), undo | review),
    game_variable("engine_human_turn", engine_human_turn, starts_at(1), undo | review),
    game_variable("game_result", game_result, starts_at(game_running), undo | review),
    // Set from the rules at every turn; the review's end of a game sets its
    // own.
    game_variable("run_threshold", run_threshold, zeroes, review),
    // The moves of the game and what the opening rules keep for later.
    game_variable("game_in_progress", game_in_progress, starts_at(0), undo),
    game_variable("move_log", move_log, zeroes, undo),
    game_variable("planned_column", planned_column, starts_at(0), undo),
    // The counting of the game: undo takes back no count.
    game_variable("games_started", games_started, starts_at(0), neither),
    game_variable("game_statistics_slot", game_statistics_slot, starts_at(-1), neither),
    game_variable("game_result_counted", game_result_counted, zeroes, neither),
    // The settings that a frame of a game is drawn with: the review draws
    // the reviewed game's.
    game_variable("ai_number", ai_number, with_the_settings, review),
    game_variable("character", character, with_the_settings, review),
    game_variable("player_count", player_count, with_the_settings, review),
    // The engine's own game is not plain bytes: undo takes it whole
    // (game_snapshot.cpp), a new run ends it (program_reset.cpp), and the
    // review never draws from it.
};

} // namespace

std::span<const GameVariable> game_variables() {
    return game_variable_list;
}

void reset_game_variables() {
    for (const GameVariable& variable : game_variable_list) {
        switch (variable.at_new_run.kind) {
        case NewRunValue::zeroes:
            std::memset(variable.address, 0, variable.size);
            break;
        case NewRunValue::number:
            *static_cast<std::int32_t*>(variable.address) = variable.at_new_run.start;
            break;
        case NewRunValue::with_the_settings:
            break;
        }
    }
}

GameVariableValues::GameVariableValues(GameCopy copy) : copy_(copy) {
    for (const GameVariable& variable : game_variable_list) {
        if ((variable.carried_by & copy_) != 0) {
            const auto* bytes = static_cast<const std::byte*>(variable.address);
            bytes_.insert(bytes_.end(), bytes, bytes + variable.size);
        }
    }
}

void GameVariableValues::put_back() const {
    std::size_t at = 0;
    for (const GameVariable& variable : game_variable_list) {
        if ((variable.carried_by & copy_) != 0 && at + variable.size <= bytes_.size()) {
            std::memcpy(variable.address, bytes_.data() + at, variable.size);
            at += variable.size;
        }
    }
}
