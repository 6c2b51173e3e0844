#pragma once
// The rules of every computer character, one row per AI number: how it
// answers, which lines win, how its board is drawn. The game, the computer
// players, the drawing, the solver's view of the game and the save loader all
// ask the row of the live `ai_number` instead of comparing it with numbers.
//
// A row names only what differs from the standard rules (four in a row for
// both players, the scoring reply, the board drawn as it lies); AI number 0
// plays the standard rules, and so does two-player mode, where the AI number
// is 0.
#include <array>
#include <cstddef>
#include <cstdint>

// The look-ahead scoring searches at most six plies deep.
inline constexpr int max_search_depth = 6;
// The look-ahead engine plays on a grid of seven cells a side only (board_size 8).
inline constexpr std::int32_t engine_board_size = 8;

struct CharacterRules {
    // Tokens in a row that make a line for player 1 (the human) and for
    // player 2 (the computer).
    std::int32_t line_length_player_1 = 4;
    std::int32_t line_length_player_2 = 4;
    // The weight of a line made at look-ahead depth 1 to 6, entry depth - 1.
    // Odd depths are the computer's moves and add their weight, even depths
    // the human's and subtract it.
    std::array<std::int32_t, max_search_depth> win_weights{};
    // The scoring stops following a search path at its first counted line.
    bool stops_at_first_line = false;
    // At "Normal" the count rule takes the place of the scoring.
    bool count_rule_at_normal = false;
    // At "Normal" and "Dur" the opening rules come before the scoring while
    // the board holds at most 10 tokens.
    bool opening_rules = false;
    // The look-ahead engine plays instead of the scoring reply; its clicks,
    // painting and waiting text take their own path.
    bool plays_by_engine = false;
    // The one board_size the character plays on (the character dialog sets
    // it), 0 when any size will do.
    std::int32_t demanded_board_size = 0;
    // Ceiling rule: a token in the top row of a running game gives the game
    // to player 2.
    bool ceiling = false;
    // With letters instead of pictures, player 2's letter is not drawn.
    bool computer_letters_hidden = false;
    // The grid is drawn with its rows in reverse order: tokens seem to rise.
    bool upside_down = false;

    bool operator==(const CharacterRules&) const = default;
};

// Indexed by AI number.
inline constexpr std::array<CharacterRules, 14> rules_by_ai = {{
    // 0: the standard rules.
    {.win_weights = {8, 8, 5, 5, 3, 3}},
    // 1
    {.win_weights = {10, 6, 8, 4, 6, 2}},
    // 2
    {.win_weights = {8, 8, 5, 5, 3, 3}, .stops_at_first_line = true},
    // 3: the computer wins with three in a row.
    {.line_length_player_2 = 3, .win_weights = {12, 10, 8, 6, 4, 2}},
    // 4
    {.win_weights = {12, 10, 8, 6, 4, 2}},
    // 5
    {.win_weights = {8, 8, 8, 8, 8, 8}},
    // 6
    {.win_weights = {9, 8, 7, 6, 5, 4}, .ceiling = true},
    // 7
    {.win_weights = {15, 15, 10, 10, 5, 5}, .opening_rules = true},
    // 8
    {.win_weights = {22, 18, 14, 10, 6, 2}, .count_rule_at_normal = true},
    // 9
    {.win_weights = {5, 15, 3, 10, 2, 5}},
    // 10: the look-ahead engine, on its own board size.
    {.win_weights = {8, 8, 5, 5, 3, 3}, .plays_by_engine = true, .demanded_board_size = engine_board_size},
    // 11: five in a row for both players.
    {.line_length_player_1 = 5, .line_length_player_2 = 5, .win_weights = {8, 8, 5, 5, 3, 3}},
    // 12
    {.win_weights = {8, 8, 8, 8, 8, 8}, .stops_at_first_line = true, .computer_letters_hidden = true},
    // 13
    {.win_weights = {8, 8, 5, 5, 3, 3}, .upside_down = true},
}};

// AI numbers run from 0 to 13, one per row.
inline constexpr int ai_count = static_cast<int>(rules_by_ai.size());
inline constexpr std::int32_t highest_ai_number = ai_count - 1;

// The row of an AI number. The settings never hold a number outside 0..13
// (the save loader and the character dialog see to it), but a game record
// read back for the help may: such a number gets the standard rules of row 0,
// which no variant's own number ever matched.
constexpr const CharacterRules& rules_for_ai(std::int32_t ai_number) {
    if (ai_number < 0 || ai_number > highest_ai_number) {
        return rules_by_ai[0];
    }
    return rules_by_ai[static_cast<std::size_t>(ai_number)];
}
