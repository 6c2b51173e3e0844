#pragma once
// A position of the game for the solver: the rules, the cells, the tokens played and whether the game is
// decided. Built by playing columns from the empty board, or from a grid of cells.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SolverRules {
    int width = 7;               // 1 to 19
    int height = 6;              // 1 to 19
    int line_length[2] = {4, 4}; // player 1, player 2: 3, 4 or 5
    bool ceiling = false;        // a token in the top row wins for player 2
};

// Empty when the rules are sound, else why not.
std::optional<std::string> solver_rules_error(const SolverRules& rules);

enum class SolverOutcome : std::uint8_t { open, first_wins, second_wins, draw };

class SolverPosition {
  public:
    // The empty board. The rules must be sound (solver_rules_error).
    explicit SolverPosition(const SolverRules& rules);

    // A grid of cells, cells[column][row from the bottom] holding 0 (empty), 1 or 2; the player to move
    // follows from the count of tokens (player 1 first). Refused (nullopt, with the reason in *why when
    // given) when the shape does not match the rules, a token floats above an empty cell, the counts of
    // tokens cannot come from alternate play, or the game on it is already decided.
    static std::optional<SolverPosition> from_cells(const SolverRules& rules,
                                                    const std::vector<std::vector<int>>& cells,
                                                    std::string* why = nullptr);

    // Plays a column (0-based). Refused (false, nothing changes) for a column outside the board or full, or
    // once the game is decided.
    bool play(int column);
    bool can_play(int column) const;

    const SolverRules& rules() const { return rules_; }
    int tokens() const { return tokens_; }
    int height_of(int column) const { return heights_[static_cast<std::size_t>(column)]; }
    // 0 empty, 1 or 2; row 0 is the bottom.
    int cell(int column, int row) const;
    // 1 or 2.
    int player_to_move() const { return tokens_ % 2 == 0 ? 1 : 2; }
    SolverOutcome outcome() const { return outcome_; }
    bool decided() const { return outcome_ != SolverOutcome::open; }

    // The score of a decided position (for the player who would move next), 0 for a draw.
    int decided_score() const;

  private:
    SolverRules rules_;
    std::vector<std::uint8_t> cells_; // column-major, rows from the bottom
    std::vector<int> heights_;
    int tokens_ = 0;
    SolverOutcome outcome_ = SolverOutcome::open;

    bool makes_line(int column, int row, int player) const;
};

// A line of moves as the command reads it: '1'-'9' for columns 1 to 9, 'a'-'j' (or 'A'-'J') for 10 to 19.
// Gives the 0-based columns, or the fault.
struct MoveStringError {
    std::size_t index = 0; // of the faulty character, 0-based
    std::string message;   // e.g. "'x' is not a column", "column 8 is outside the board (7 wide)"
};
struct ParsedMoves {
    std::vector<int> columns;
    std::optional<MoveStringError> error;
};
// Reads the characters and plays them from the empty board: a character that is not a column, a column
// outside the board or full, and a move after the game was decided are faults. On success the position
// reached is in *position when given.
ParsedMoves parse_moves(const SolverRules& rules, std::string_view text, SolverPosition* position = nullptr);
