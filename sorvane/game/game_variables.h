#pragma once
// The program-wide variables that a game under way is made of, listed once
// (game_variables.cpp), each with what a new run puts in it and which of the
// two copies of a game carries it:
// - undo and redo take the variables carried by undo at each position where
//   the player is to move, and put them back (game_snapshot.h adds the
//   engine's own game, which is not plain bytes);
// - the review of another game writes the variables carried by the review
//   for the composition of one frame, and puts them back at once; with them
//   go the three settings that the frame is drawn with;
// - the reset between runs (program_reset.cpp) puts each one's start value
//   back, and its test finds a variable of the libraries that no list names.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// What a new run puts in a game variable: zero bytes, a number, or the
// settings' own start value (reset_settings puts those back).
struct NewRunValue {
    enum Kind { zeroes, number, with_the_settings } kind;
    std::int32_t start; // for a number
};

// The copies of a game that carry a variable (flags).
enum GameCopy : unsigned {
    carried_by_neither = 0,
    carried_by_undo = 1,
    carried_by_review = 2,
};

struct GameVariable {
    const char* name;
    void* address;
    std::size_t size;
    NewRunValue at_new_run;
    unsigned carried_by; // GameCopy flags
};

std::span<const GameVariable> game_variables();

// Puts every game variable's start value back, but for the settings among
// them.
void reset_game_variables();

// The values of the game variables that one copy of a game carries, taken
// and put back together.
class GameVariableValues {
  public:
    GameVariableValues() = default; // carries nothing
    explicit GameVariableValues(GameCopy copy);
    void put_back() const;

  private:
    GameCopy copy_ = carried_by_neither;
    std::vector<std::byte> bytes_;
};
