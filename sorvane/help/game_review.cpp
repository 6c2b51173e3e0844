/*
 * Replays a recorded game up to a step, chooses which positions the solver should look at and for
 * how long, marks each player's first mistake and words the status line. A step is the number of
 * moves played, so a game of n moves has n + 1 positions and as many values, and the player to
 * move at step s has index s % 2. Nothing is kept here between calls: the caller holds the values
 * and the looked_at flags, which review_questions updates.
 */
#include "game_review.h"

#include "help_texts.h"

#include <algorithm>

namespace {

enum class Standing { win, draw, loss, unknown };

// The score is that of the player to move: above zero they win, below zero they lose. A missing
// value and an unproven one count alike as unknown.
Standing standing_of(const std::optional<SolvedValue>& value) {
    if (!value || !value->proven) {
        return Standing::unknown;
    }
    return value->score > 0 ? Standing::win : value->score < 0 ? Standing::loss : Standing::draw;
}

// The same position seen by the other player.
Standing for_opponent(Standing s) {
    switch (s) {
    case Standing::win:
        return Standing::loss;
    case Standing::loss:
        return Standing::win;
    default:
        return s;
    }
}

} // namespace

std::optional<ReviewedGame> reviewed_game_from_moves(const SolverRules& rules, std::string_view moves) {
    // The rules are checked first, so that moves are parsed only on rules the solver accepts.
    if (solver_rules_error(rules)) {
        return std::nullopt;
    }
    ParsedMoves parsed = parse_moves(rules, moves);
    if (parsed.error) {
        return std::nullopt;
    }
    return ReviewedGame{rules, std::move(parsed.columns)};
}

SolverPosition review_position(const ReviewedGame& game, int step) {
    SolverPosition position(game.rules);
    // A step past the last move gives the final position, and a negative one the empty board.
    for (int i = 0; i < step && i < static_cast<int>(game.columns.size()); ++i) {
        position.play(game.columns[static_cast<std::size_t>(i)]);
    }
    return position;
}

std::vector<ReviewQuestion> review_questions(const std::vector<std::optional<SolvedValue>>& values,
                                             std::vector<bool>& looked_at, int step, bool opening,
                                             const ReviewBudget& budget) {
    std::vector<ReviewQuestion> questions;
    // This also turns away an empty list of values, so the division by their count below cannot be
    // by zero.
    if (step < 0 || static_cast<std::size_t>(step) >= values.size() || looked_at.size() != values.size()) {
        return questions;
    }
    const auto in_view = static_cast<std::size_t>(step);
    // A value that is there but not proven still earns the step in view one look with the full
    // time.
    const bool view_needs_look = !looked_at[in_view] && !(values[in_view] && values[in_view]->proven);
    if (!opening && !view_needs_look) {
        return questions;
    }
    if (view_needs_look) {
        looked_at[in_view] = true;
        questions.push_back({step, budget.step_ms});
    }
    const auto count = static_cast<std::int64_t>(values.size());
    // The time is divided by the count of all values, known ones included: 6000 ms over 30 values
    // gives 200 ms each, before the limits apply. least_ms must not exceed step_ms, or std::clamp
    // has no defined result.
    const std::int64_t share = std::clamp(budget.shared_ms / count, budget.least_ms, budget.step_ms);
    for (int s = static_cast<int>(values.size()) - 1; s >= 0; --s) {
        // Only steps with no value at all are asked here; an unproven one is not asked again until
        // it comes into view. The step in view is left out, having been dealt with above.
        if (s != step && !values[static_cast<std::size_t>(s)]) {
            questions.push_back({s, share});
        }
    }
    return questions;
}

std::vector<bool> mistake_marks(const std::vector<std::optional<SolvedValue>>& values) {
    // The test for an empty list keeps the unsigned subtraction from wrapping round to a huge
    // count.
    const std::size_t moves = values.empty() ? 0 : values.size() - 1;
    std::vector<bool> marks(moves, false);
    // Once a player's first mistake is found, or can no longer be known,
    // nothing more of theirs is marked.
    bool settled[2] = {false, false};
    for (std::size_t i = 1; i <= moves; ++i) {
        const std::size_t player = (i - 1) % 2;
        const Standing before = standing_of(values[i - 1]);
        // The value after a move belongs to the opponent, who is then to move, so it is turned
        // round before the two are compared. If values[2] is a win and values[3] is a win too,
        // move 3 threw the game away, and entry 2 is marked.
        const Standing after = for_opponent(standing_of(values[i]));
        if (settled[player]) {
            continue;
        }
        if (before == Standing::unknown || after == Standing::unknown) {
            // A move from a win to a draw reaches neither branch: it is not marked and settles
            // nothing, so a later move of that player into a loss can still be marked.
            settled[player] = true;
        } else if ((before == Standing::win || before == Standing::draw) && after == Standing::loss) {
            marks[i - 1] = true;
            settled[player] = true;
        }
    }
    return marks;
}

namespace {

// The status line's words for a decided game, as the game itself said them.
constexpr const char* won_words = " a gagn\xE9!";
constexpr const char* no_winner_words = "Aucun gagnant!";
// The value of a step not yet worked out, or not proven in its time (the
// analysis' labels).
constexpr const char* computing_words = "...";
constexpr const char* unproven_words = "?";
// A name longer than this is cut, with a full stop, in the last wording.
constexpr std::size_t cut_name_length = 10;

struct HeadWords {
    const char* opening;   // "Revoir " or ""
    const char* abandoned; // what the last step of an abandoned game adds
};

// Builds the part before the value, such as "5/23 : colonne 4, erreur!". The colon appears only
// when something follows the step.
std::string review_head(const ReviewedGame& game, int step, bool mistake, bool hidden, bool abandoned,
                        const HeadWords& words) {
    const int moves = static_cast<int>(game.columns.size());
    std::string text = words.opening + std::to_string(step) + "/" + std::to_string(moves);
    std::string after_step;
    auto add = [&after_step](const std::string& part) {
        after_step += (after_step.empty() ? "" : ", ") + part;
    };
    if (step > 0 && !hidden) {
        // Move number step is at index step - 1, and the column, counted from 0 in the game, is
        // shown counted from 1.
        add("colonne " + std::to_string(game.columns[static_cast<std::size_t>(step - 1)] + 1));
    }
    if (mistake) {
        add("erreur!");
    }
    if (abandoned && step == moves) {
        add(words.abandoned);
    }
    return after_step.empty() ? text : text + " : " + after_step;
}

// What the position is worth: "..." while unknown, "?" when not proven, the
// game's own words at its end; nothing where tokens are hidden, nor for an
// abandoned game that had no move.
std::string review_value(const ReviewedGame& game, int step, const std::optional<SolvedValue>& value,
                         bool hidden, bool abandoned, const std::string (&names)[2]) {
    // The end of the game is read from the replayed board, not from the solver, and before the
    // test for hidden tokens: a decided game shows its result even then.
    const SolverPosition position = review_position(game, step);
    switch (position.outcome()) {
    case SolverOutcome::first_wins:
        return names[0] + won_words;
    case SolverOutcome::second_wins:
        return names[1] + won_words;
    case SolverOutcome::draw:
        return no_winner_words;
    case SolverOutcome::open:
        break;
    }
    if (hidden || (abandoned && game.columns.empty())) {
        return "";
    }
    if (!value) {
        return computing_words;
    }
    if (!value->proven) {
        return unproven_words;
    }
    if (value->score == 0) {
        return "partie nulle";
    }
    const MovesUntilDecided m = own_moves_until_decided(value->score, step, game.rules);
    // The value speaks of the player to move: at step 5 that is names[1], the second player.
    return names[step % 2] + (value->score > 0 ? " gagne" : " perd") + " en " + std::to_string(m.moves) +
           " coup" + (m.moves > 1 ? "s" : "") + (m.at_most ? " au plus" : "");
}

std::string cut_name(const std::string& name) {
    return name.size() > cut_name_length ? name.substr(0, cut_name_length) + "." : name;
}

} // namespace

std::string review_text(const ReviewedGame& game, int step, const std::optional<SolvedValue>& value,
                        bool mistake, bool hidden, const ReviewNames& names, bool abandoned) {
    return review_wordings(game, step, value, mistake, hidden, names, abandoned).front().one_line;
}

std::vector<StatusWording> review_wordings(const ReviewedGame& game, int step,
                                           const std::optional<SolvedValue>& value, bool mistake, bool hidden,
                                           const ReviewNames& names, bool abandoned) {
    // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit that
    // follows, and the final "e" is one.
    const HeadWords full_words{"Revoir ", "partie abandonn\xE9"
                                          "e"};
    const HeadWords short_words{"", "abandon"};
    // The order matters: review_text takes the first wording as the full line, and the later ones
    // are shorter.
    std::vector<StatusWording> wordings = {
        in_parentheses(review_head(game, step, mistake, hidden, abandoned, full_words),
                       review_value(game, step, value, hidden, abandoned, names.full)),
        in_parentheses(review_head(game, step, mistake, hidden, abandoned, short_words),
                       review_value(game, step, value, hidden, abandoned, names.short_form))};
    // A long name (the player's may have 25 characters) is cut last.
    const std::string cut[2] = {cut_name(names.short_form[0]), cut_name(names.short_form[1])};
    const std::string cut_value = review_value(game, step, value, hidden, abandoned, cut);
    // When cutting changes nothing, as with short names or a value that names nobody, no third
    // wording is added.
    if (cut_value != wordings.back().second_line) {
        wordings.push_back(
            in_parentheses(review_head(game, step, mistake, hidden, abandoned, short_words), cut_value));
    }
    return wordings;
}
