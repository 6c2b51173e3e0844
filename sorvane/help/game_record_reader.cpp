/*
 * Splits a line of the record at its tabs, checks the numbers against their ranges and replays the
 * moves before accepting the game. One failed check refuses the whole line. The search for the
 * last game reads the stream to its end and keeps the latest line accepted.
 */
#include "game_record_reader.h"

#include "game_review.h"
#include "game_rules_for_solver.h"

#include <charconv>
#include <vector>

namespace {

constexpr std::size_t field_count = 9;
constexpr int ai_numbers = 14;

// Empty fields are kept, so there is one field more than there are tabs: "a", tab, tab, "b" gives
// three.
std::vector<std::string> split_fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::optional<int> number_in(const std::string& text, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that is no digit, so "7x" leaves stop short of the end
    // and is refused, as is an empty field.
    if (error != std::errc{} || stop != end || value < lowest || value > highest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<RecordedGame> read_recorded_game(const std::string& line) {
    std::string text = line;
    // getline removes only the line feed; a carriage return left behind would end up in the moves
    // field.
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    const std::vector<std::string> fields = split_fields(text);
    if (fields.size() != field_count) {
        return std::nullopt;
    }
    const auto mode = number_in(fields[1], 1, 2);
    const auto character = number_in(fields[2], 0, ai_numbers - 1);
    const auto ai = number_in(fields[3], 0, ai_numbers - 1);
    const auto level = number_in(fields[4], 0, 2);
    const auto challenge = number_in(fields[5], 0, 1);
    const auto cells = number_in(fields[6], 1, 21);
    const std::string& result = fields[7];
    if (!mode || !character || !ai || !level || !challenge || !cells || result.size() != 1 ||
        std::string("012A").find(result[0]) == std::string::npos) {
        return std::nullopt;
    }
    RecordedGame game{*mode, *character, *ai, *level, *challenge, *cells, result[0], fields[8]};
    // The rules function takes the board size, one more than the cells a side, and subtracts the
    // one again.
    if (!reviewed_game_from_moves(solver_rules_for_game(game.cells_a_side + 1, game.ai_number), game.moves)) {
        return std::nullopt;
    }
    return game;
}

std::optional<RecordedGame> last_recorded_game(std::istream& record) {
    std::optional<RecordedGame> last;
    std::string line;
    while (std::getline(record, line)) {
        if (auto game = read_recorded_game(line)) {
            last = std::move(game);
        }
    }
    return last;
}
