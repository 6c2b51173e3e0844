/*
 * Keeps a board of tokens in step with its column heights, token count and outcome, and turns a
 * grid or a string of moves into such a board. Moves pass through play(), which tests only the
 * lines through the new token and sets the outcome; parse_moves() replays its text that way.
 * from_cells() has no move order to replay, so it fills the cells directly and then tests every
 * token. Both the constructor and parse_moves() take the rules as given, so solver_rules_error()
 * has to accept them first.
 */
#include "solver_position.h"

std::optional<std::string> solver_rules_error(const SolverRules& rules) {
    if (rules.width < 1 || rules.width > 19) {
        return "the width must be from 1 to 19, not " + std::to_string(rules.width);
    }
    if (rules.height < 1 || rules.height > 19) {
        return "the height must be from 1 to 19, not " + std::to_string(rules.height);
    }
    for (int length : rules.line_length) {
        if (length < 3 || length > 5) {
            return "a line length must be 3, 4 or 5, not " + std::to_string(length);
        }
    }
    return std::nullopt;
}

SolverPosition::SolverPosition(const SolverRules& rules)
    : rules_(rules), cells_(static_cast<std::size_t>(rules.width * rules.height), 0),
      heights_(static_cast<std::size_t>(rules.width), 0) {}

// The columns lie one after another: with height 6, column 3, row 2 is index 3 * 6 + 2 = 20. The
// range is not checked here, so callers must stay on the board.
int SolverPosition::cell(int column, int row) const {
    return cells_[static_cast<std::size_t>(column * rules_.height + row)];
}

// Counts outwards from the given cell, which is taken as the player's without being read. A run
// longer than needed counts too.
bool SolverPosition::makes_line(int column, int row, int player) const {
    const int needed = rules_.line_length[player - 1];
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    const auto owns = [&](int c, int r) {
        return c >= 0 && c < rules_.width && r >= 0 && r < rules_.height && cell(c, r) == player;
    };
    for (const auto& step : steps) {
        int run = 1;
        // Both directions add to one run, so a token that fills a gap is found: with two tokens on
        // its left and one on its right, run is 4.
        for (int side = -1; side <= 1; side += 2) {
            for (int c = column + side * step[0], r = row + side * step[1]; owns(c, r);
                 c += side * step[0], r += side * step[1]) {
                ++run;
            }
        }
        if (run >= needed) {
            return true;
        }
    }
    return false;
}

bool SolverPosition::can_play(int column) const {
    // The range tests must come before height_of(), which indexes heights_ unchecked.
    return !decided() && column >= 0 && column < rules_.width && height_of(column) < rules_.height;
}

bool SolverPosition::play(int column) {
    if (!can_play(column)) {
        return false;
    }
    // Read before tokens_ goes up, as the parity of tokens_ tells whose turn it is.
    const int player = player_to_move();
    const int row = heights_[static_cast<std::size_t>(column)]++;
    cells_[static_cast<std::size_t>(column * rules_.height + row)] = static_cast<std::uint8_t>(player);
    ++tokens_;
    // The ceiling comes before the line: a top-row token wins for player 2 even if it completes a line.
    if (rules_.ceiling && row == rules_.height - 1) {
        outcome_ = SolverOutcome::second_wins;
    } else if (makes_line(column, row, player)) {
        // Tested before the full board, so that a last token completing a line wins instead of
        // drawing.
        outcome_ = player == 1 ? SolverOutcome::first_wins : SolverOutcome::second_wins;
    } else if (tokens_ == rules_.width * rules_.height) {
        outcome_ = SolverOutcome::draw;
    }
    return true;
}

int SolverPosition::decided_score() const {
    if (outcome_ == SolverOutcome::open || outcome_ == SolverOutcome::draw) {
        return 0;
    }
    // Earlier wins score higher: on 7 x 6, a win with token 7 gives (42 + 2 - 7) / 2 = 18, one
    // with token 42 gives 1.
    const int magnitude = (rules_.width * rules_.height + 2 - tokens_) / 2;
    const int winner = outcome_ == SolverOutcome::first_wins ? 1 : 2;
    // The winner is usually the one who just moved, which makes the score negative. It is positive
    // when player 1 had to take the top row under the ceiling, since player 2 then wins and is
    // also next to move.
    return winner == player_to_move() ? magnitude : -magnitude;
}

std::optional<SolverPosition> SolverPosition::from_cells(const SolverRules& rules,
                                                         const std::vector<std::vector<int>>& cells,
                                                         std::string* why) {
    const auto refuse = [why](const std::string& reason) -> std::optional<SolverPosition> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    if (const auto error = solver_rules_error(rules)) {
        return refuse(*error);
    }
    if (cells.size() != static_cast<std::size_t>(rules.width)) {
        return refuse("the grid has " + std::to_string(cells.size()) + " columns, the rules " +
                      std::to_string(rules.width));
    }
    SolverPosition position(rules);
    int counts[3] = {0, 0, 0};
    for (int c = 0; c < rules.width; ++c) {
        const std::vector<int>& column = cells[static_cast<std::size_t>(c)];
        if (column.size() != static_cast<std::size_t>(rules.height)) {
            return refuse("column " + std::to_string(c + 1) + " has " + std::to_string(column.size()) +
                          " cells, the rules " + std::to_string(rules.height));
        }
        for (int r = 0; r < rules.height; ++r) {
            const int value = column[static_cast<std::size_t>(r)];
            if (value < 0 || value > 2) {
                return refuse("a cell holds " + std::to_string(value) + " (0, 1 or 2 expected)");
            }
            if (value != 0 && r > 0 && column[static_cast<std::size_t>(r - 1)] == 0) {
                return refuse("column " + std::to_string(c + 1) + ": a token floats above an empty cell");
            }
            if (value != 0) {
                position.cells_[static_cast<std::size_t>(c * rules.height + r)] =
                    static_cast<std::uint8_t>(value);
                // Rows are read upwards and gaps refused, so the last write leaves the height of
                // the column.
                position.heights_[static_cast<std::size_t>(c)] = r + 1;
            }
            ++counts[value];
        }
    }
    // Player 1 starts, so 5 tokens against 4 pass, but 4 against 5 do not.
    if (counts[1] != counts[2] && counts[1] != counts[2] + 1) {
        return refuse("player 1 has " + std::to_string(counts[1]) + " tokens and player 2 " +
                      std::to_string(counts[2]) + ": not a game played in turns");
    }
    position.tokens_ = counts[1] + counts[2];
    // Runs once all cells are filled, because makes_line() looks at neighbours on both sides.
    for (int c = 0; c < rules.width; ++c) {
        for (int r = 0; r < position.height_of(c); ++r) {
            const int player = position.cell(c, r);
            if ((rules.ceiling && r == rules.height - 1) || position.makes_line(c, r, player)) {
                return refuse("the game on this grid is already decided");
            }
        }
    }
    // A full grid without a line is accepted, as a draw.
    if (position.tokens_ == rules.width * rules.height) {
        position.outcome_ = SolverOutcome::draw;
    }
    return position;
}

// On a fault, columns keeps the moves played before it and *reached is left untouched.
ParsedMoves parse_moves(const SolverRules& rules, std::string_view text, SolverPosition* reached) {
    ParsedMoves parsed;
    SolverPosition position(rules);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        int column = -1;
        if (ch >= '1' && ch <= '9') {
            column = ch - '1';
        } else if (ch >= 'a' && ch <= 'j') {
            // 'a' gives 9 and 'j' gives 18, the 0-based forms of columns 10 and 19.
            column = 9 + (ch - 'a');
        } else if (ch >= 'A' && ch <= 'J') {
            column = 9 + (ch - 'A');
        }
        const auto fault = [&](const std::string& message) {
            parsed.error = MoveStringError{i, message};
            return parsed;
        };
        // The cast keeps bytes above 127 from showing as negative where char is signed.
        const std::string shown = (ch >= 0x21 && ch <= 0x7e)
                                      ? std::string("'") + ch + "'"
                                      : "byte " + std::to_string(static_cast<unsigned char>(ch));
        if (column < 0) {
            return fault("character " + std::to_string(i + 1) + ", " + shown +
                         ", is not a column (1-9, then a-j for 10 to 19)");
        }
        if (position.decided()) {
            return fault("move " + std::to_string(i + 1) + " (column " + std::to_string(column + 1) +
                         ") comes after the game was decided");
        }
        if (column >= rules.width) {
            return fault("move " + std::to_string(i + 1) + ": column " + std::to_string(column + 1) +
                         " is outside the board (" + std::to_string(rules.width) + " wide)");
        }
        // A decided game and a column outside the board were ruled out above, so a refusal here
        // can only mean a full column.
        if (!position.play(column)) {
            return fault("move " + std::to_string(i + 1) + ": column " + std::to_string(column + 1) +
                         " is full");
        }
        parsed.columns.push_back(column);
    }
    if (reached != nullptr) {
        *reached = position;
    }
    return parsed;
}
