// Board mode: the reply of a column-scoring character to a position.
//
//   size 8                 board_size, 2 to 20 (default 8)
//   ai 0                   ai_number, 0 to 13 (default 0)
//   level 2                0 to 2 (default 1)
//   challenge 0            0 or 1 (default 0)
//   order 4 2 7 1 3 6 5    column_order[1..board_size-1] (default: drawn by the generator)
//   human 3                the column the human has just played (default 0)
//   seed 12345             seeds the generator first (optional)
//   board                  then board_size-1 rows, top row first: '.', 'x' (player 1), 'o' (player 2)
//
// Prints "score C S" for every candidate C in column order (none at level 0), then "reply C R": the column
// the computer played (0 if none) and the game result after it.
#include "modes.h"

#include "board.h"
#include "game_lifecycle.h"
#include "literal_scoring.h"
#include "random.h"
#include "reply.h"
#include "rule_variants.h"
#include "settings.h"
#include "turn_handler.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>

namespace {

// Carries the complete message for a fault in the input. The parsing helpers throw it from any
// depth, and read_board_request catches it and hands the text back as an ordinary return value.
struct BadInput {
    std::string message;
};

std::string at_line(std::size_t index) {
    return "line " + std::to_string(index + 1) + ": ";
}

std::vector<std::string> split_words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Both bounds are inclusive. std::from_chars skips no blanks and takes no leading '+', and it has
// to stop exactly at the end of the word, so "+8" and "8x" are both refused. A number too large
// for 64 bits sets the error code and is likewise reported as not a whole number.
std::int64_t parse_number(const std::string& word, std::int64_t lowest, std::int64_t highest,
                          const std::string& where) {
    std::int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end) {
        throw BadInput{where + "'" + word + "' is not a whole number"};
    }
    if (value < lowest || value > highest) {
        throw BadInput{where + word + " is outside " + std::to_string(lowest) + " to " +
                       std::to_string(highest)};
    }
    return value;
}

// Items may come in any order before "board", so checks that depend on the size wait until the
// loop has ended. Faults leave as BadInput; a returned request has passed every check.
BoardRequest parse(const std::vector<std::string>& lines) {
    BoardRequest position;
    std::map<std::string, bool> seen;
    // An index past the last line stands for "no board line found yet".
    std::size_t board_line = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> words = split_words(lines[i]);
        // Blank lines are skipped but still counted in i, so reported line numbers match the
        // input.
        if (words.empty()) {
            continue;
        }
        const std::string& key = words[0];
        const std::string where = at_line(i);
        // Looking up a new key inserts it as false, so a first occurrence passes, unknown words
        // included; those are refused at the end of the chain below.
        if (seen[key]) {
            throw BadInput{where + "'" + key + "' is given twice"};
        }
        seen[key] = true;
        if (key == "board") {
            if (words.size() != 1) {
                throw BadInput{where + "'board' takes no value; the rows follow on the next lines"};
            }
            board_line = i;
            break;
        }
        if (key == "order") {
            position.has_order = true;
            for (std::size_t w = 1; w < words.size(); ++w) {
                // 19 is the highest column of the largest board, size 20. The size may be given on
                // a later line, so the limit of the actual board is applied after the loop.
                position.order.push_back(parse_number(words[w], 1, 19, where + "order: "));
            }
            continue;
        }
        if (words.size() != 2) {
            throw BadInput{where + "'" + key + "' takes exactly one value"};
        }
        const std::string& value = words[1];
        if (key == "size") {
            position.size = parse_number(value, 2, 20, where + "size: ");
        } else if (key == "ai") {
            position.ai = parse_number(value, 0, 13, where + "ai: ");
        } else if (key == "level") {
            position.level = parse_number(value, 0, 2, where + "level: ");
        } else if (key == "challenge") {
            position.challenge = parse_number(value, 0, 1, where + "challenge: ");
        } else if (key == "human") {
            // Not checked against the board: the range only ensures that the later cast to 32 bits
            // keeps the value.
            position.human = parse_number(value, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max(), where + "human: ");
        } else if (key == "seed") {
            position.has_seed = true;
            position.seed =
                parse_number(value, 0, std::numeric_limits<std::uint32_t>::max(), where + "seed: ");
        } else {
            throw BadInput{where + "unknown item '" + key +
                           "' (expected size, ai, level, challenge, order, human, seed or board)"};
        }
    }
    if (board_line == lines.size()) {
        throw BadInput{"the position has no 'board' line"};
    }

    // A size of 8 means 7 columns and 7 rows. The lowest size, 2, still leaves one column, so the
    // subtraction never reaches zero.
    const std::size_t columns = static_cast<std::size_t>(position.size - 1);
    std::size_t i = board_line + 1;
    for (; i < lines.size() && position.rows.size() < columns; ++i) {
        const std::string& row = lines[i];
        // Rows are compared as raw text, so a trailing space or a blank line between rows counts
        // as a wrong length.
        if (row.size() != columns) {
            throw BadInput{at_line(i) + "a board row needs " + std::to_string(columns) +
                           " cells, this one has " + std::to_string(row.size())};
        }
        const std::size_t bad = row.find_first_not_of(".xo");
        if (bad != std::string::npos) {
            throw BadInput{at_line(i) + "'" + row.substr(bad, 1) +
                           "' is not a cell (use '.' empty, 'x' player 1, 'o' player 2)"};
        }
        position.rows.push_back(row);
    }
    if (position.rows.size() < columns) {
        throw BadInput{"the board needs " + std::to_string(columns) + " rows, only " +
                       std::to_string(position.rows.size()) + " given"};
    }
    // Continues from where the row loop stopped; only blank lines may remain.
    for (; i < lines.size(); ++i) {
        if (!split_words(lines[i]).empty()) {
            throw BadInput{at_line(i) + "unexpected line after the board"};
        }
    }

    // Tokens fall to the bottom: no empty cell below a token.
    for (std::size_t c = 0; c < columns; ++c) {
        for (std::size_t r = 1; r < columns; ++r) {
            // Row 0 is the top, so r - 1 lies directly above r. Comparing neighbours is enough: a
            // token with a gap anywhere beneath it always yields one such pair in its column.
            if (position.rows[r - 1][c] != '.' && position.rows[r][c] == '.') {
                throw BadInput{"board: column " + std::to_string(c + 1) + " has an empty cell below a token"};
            }
        }
    }

    if (position.has_order) {
        // An "order" line without numbers also sets has_order, and is caught here as 0 given.
        if (position.order.size() != columns) {
            throw BadInput{"order: needs " + std::to_string(columns) + " columns, " +
                           std::to_string(position.order.size()) + " given"};
        }
        std::vector<bool> taken(columns + 1, false);
        for (std::int64_t c : position.order) {
            // The bound is tested first, which keeps the index into taken valid. With the count
            // already equal to the number of columns, no repeat and no excess proves a
            // permutation: for size 4, "3 1 3" fails at the second 3.
            if (c > static_cast<std::int64_t>(columns) || taken[static_cast<std::size_t>(c)]) {
                throw BadInput{"order: not a permutation of the columns 1 to " + std::to_string(columns)};
            }
            taken[static_cast<std::size_t>(c)] = true;
        }
    }
    return position;
}

// Sets up the game's state as if the human had just moved into this position.
void set_up(const BoardRequest& position, bool literal) {
    // Comes before the assignments, so that the request's values are the ones that stay.
    reset_settings();
    board_size = static_cast<std::int32_t>(position.size);
    ai_number = static_cast<std::int32_t>(position.ai);
    level = static_cast<std::int32_t>(position.level);
    challenge = static_cast<std::int32_t>(position.challenge);
    player_count = 1;
    game_result = 0;
    current_player = 1;
    reply_scoring = literal ? ScoringMethod::literal : ScoringMethod::fast;
    set_line_lengths();

    std::memset(mat, 0, sizeof mat);
    for (std::size_t r = 0; r < position.rows.size(); ++r) {
        for (std::size_t c = 0; c < position.rows[r].size(); ++c) {
            const char cell = position.rows[r][c];
            // mat is indexed column first and from 1, while rows is row first and from 0: the cell
            // rows[0][2] goes to mat[3][1], and row 1 is the top.
            mat[c + 1][r + 1] = cell == 'x' ? 1 : cell == 'o' ? 2 : 0;
        }
    }

    // Seeding precedes draw_column_order, so a given seed also determines an order that has to be
    // drawn.
    if (position.has_seed) {
        random_seed(static_cast<std::uint32_t>(position.seed));
    }
    if (position.has_order) {
        // The loop fills entries from 1 upwards only; clearing first leaves no old values in entry
        // 0 or beyond the last column.
        std::memset(column_order, 0, sizeof column_order);
        std::memset(column_value, 0, sizeof column_value);
        for (std::size_t i = 0; i < position.order.size(); ++i) {
            column_order[i + 1] = static_cast<std::int32_t>(position.order[i]);
        }
    } else {
        draw_column_order();
    }
}

} // namespace

// Returns the message on failure and nullopt on success. The assignment happens only after parse
// has returned, so a failed call leaves request as it was.
std::optional<std::string> read_board_request(const std::vector<std::string>& lines, BoardRequest& request) {
    try {
        request = parse(lines);
    } catch (const BadInput& bad) {
        return bad.message;
    }
    return std::nullopt;
}

int run_board_mode(const std::vector<std::string>& lines, bool literal, std::ostream& out,
                   std::ostream& err) {
    BoardRequest request;
    if (const auto error = read_board_request(lines, request)) {
        err << "sorvane-ai: " << *error << "\n";
        return 2;
    }
    answer_board_request(request, literal, out);
    return 0;
}

void answer_board_request(const BoardRequest& position, bool literal, std::ostream& out) {
    set_up(position, literal);

    std::uint8_t before[board_matrix_size][board_matrix_size];
    // Has to be taken before choose_reply: the played column is found by comparing against it, and
    // scoring afterwards needs the position without the reply.
    std::memcpy(before, mat, sizeof mat);
    choose_reply(static_cast<std::int32_t>(position.human), column_order, column_value);

    std::int32_t played = 0;
    for (int c = 1; c < board_size; ++c) {
        for (int r = 1; r < board_size; ++r) {
            // A cell that was empty and is now filled marks the reply's column; with no such cell,
            // played stays 0.
            if (before[c][r] == 0 && mat[c][r] != 0) {
                played = c;
            }
        }
    }
    // Read before any further scoring, so the printed result is the one that followed the reply.
    const std::int32_t result = game_result;

    if (level > 0) {
        std::int32_t scores[board_matrix_size];
        if (reply_scored != 0) {
            std::memcpy(scores, reply_scores, sizeof scores);
        } else {
            // The reply chose without scoring: score the position as it was given.
            std::memcpy(mat, before, sizeof mat);
            // Both boards get the snapshot, so neither can still hold the reply's token. mat is
            // not put back afterwards; played and result have already been taken from it.
            std::memcpy(board_copy[0], before, sizeof mat);
            score_candidates(column_order, scores);
        }
        // Scores are indexed by column number, not by rank: if column_order[1] is 4, the first
        // line printed shows scores[4].
        for (int i = 1; i < board_size; ++i) {
            out << "score " << column_order[i] << " " << scores[column_order[i]] << "\n";
        }
    }
    out << "reply " << played << " " << result << "\n";
}
