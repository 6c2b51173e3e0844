#include "game_review.h"

#include "help_texts.h"

#include <algorithm>

namespace {

enum class Standing { win, draw, loss, unknown };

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
    for (int i = 0; i < step && i < static_cast<int>(game.columns.size()); ++i) {
        position.play(game.columns[static_cast<std::size_t>(i)]);
    }
    return position;
}

std::vector<ReviewQuestion> review_questions(const std::vector<std::optional<SolvedValue>>& values,
                                             std::vector<bool>& looked_at, int step, bool opening,
                                             const ReviewBudget& budget) {
    std::vector<ReviewQuestion> questions;
    if (step < 0 || static_cast<std::size_t>(step) >= values.size() || looked_at.size() != values.size()) {
        return questions;
    }
    const auto in_view = static_cast<std::size_t>(step);
    const bool view_needs_look = !looked_at[in_view] && !(values[in_view] && values[in_view]->proven);
    if (!opening && !view_needs_look) {
        return questions;
    }
    if (view_needs_look) {
        looked_at[in_view] = true;
        questions.push_back({step, budget.step_ms});
    }
    const auto count = static_cast<std::int64_t>(values.size());
    const std::int64_t share = std::clamp(budget.shared_ms / count, budget.least_ms, budget.step_ms);
    for (int s = static_cast<int>(values.size()) - 1; s >= 0; --s) {
        if (s != step && !values[static_cast<std::size_t>(s)]) {
            questions.push_back({s, share});
        }
    }
    return questions;
}

std::vector<bool> mistake_marks(const std::vector<std::optional<SolvedValue>>& values) {
    const std::size_t moves = values.empty() ? 0 : values.size() - 1;
    std::vector<bool> marks(moves, false);
    // Once a player's first mistake is found, or can no longer be known,
    // nothing more of theirs is marked.
    bool settled[2] = {false, false};
    for (std::size_t i = 1; i <= moves; ++i) {
        const std::size_t player = (i - 1) % 2;
        const Standing before = standing_of(values[i - 1]);
        const Standing after = for_opponent(standing_of(values[i]));
        if (settled[player]) {
            continue;
        }
        if (before == Standing::unknown || after == Standing::unknown) {
            settled[player] = true;
        } else if ((before == Standing::win || before == Standing::draw) && after == Standing::loss) {
            marks[i - 1] = true;
            settled[player] = true;
        }
    }
    return marks;
}

namespace {

std::string review_head(const ReviewedGame& game, int step, bool mistake, bool hidden, const char* opening) {
    const int moves = static_cast<int>(game.columns.size());
    std::string text = opening + std::to_string(step) + "/" + std::to_string(moves);
    if (step > 0 && !hidden) {
        text += " : colonne " + std::to_string(game.columns[static_cast<std::size_t>(step - 1)] + 1);
    }
    if (mistake) {
        text += step > 0 && !hidden ? ", erreur!" : " : erreur!";
    }
    return text;
}

// What the position is worth, or "" while unknown.
std::string review_value(const ReviewedGame& game, int step, const std::optional<SolvedValue>& value,
                         bool hidden, const std::string (&names)[2]) {
    const SolverPosition position = review_position(game, step);
    switch (position.outcome()) {
    case SolverOutcome::first_wins:
        return names[0] + " a gagn\xE9";
    case SolverOutcome::second_wins:
        return names[1] + " a gagn\xE9";
    case SolverOutcome::draw:
        return "partie nulle";
    case SolverOutcome::open:
        break;
    }
    if (hidden || !value || !value->proven) {
        return "";
    }
    if (value->score == 0) {
        return "partie nulle";
    }
    const MovesUntilDecided m = own_moves_until_decided(value->score, step, game.rules);
    return names[step % 2] + (value->score > 0 ? " gagne" : " perd") + " en " + std::to_string(m.moves) +
           " coup" + (m.moves > 1 ? "s" : "") + (m.at_most ? " au plus" : "");
}

} // namespace

std::string review_text(const ReviewedGame& game, int step, const std::optional<SolvedValue>& value,
                        bool mistake, bool hidden, const ReviewNames& names) {
    return review_wordings(game, step, value, mistake, hidden, names).front().one_line;
}

std::vector<StatusWording> review_wordings(const ReviewedGame& game, int step,
                                           const std::optional<SolvedValue>& value, bool mistake, bool hidden,
                                           const ReviewNames& names) {
    return {in_parentheses(review_head(game, step, mistake, hidden, "Revoir "),
                           review_value(game, step, value, hidden, names.full)),
            in_parentheses(review_head(game, step, mistake, hidden, ""),
                           review_value(game, step, value, hidden, names.short_form))};
}
