/*
 * Turns the solver's scores into the French texts of the help and picks the column to advise. The
 * label under a column and the hint both rest on own_moves_until_decided, which needs the number
 * of tokens on the board to tell who is to move and how far off the end is. The hint's text is
 * later taken apart again by hint_status_wordings, so the two must agree on its form.
 */
#include "help_texts.h"

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <tuple>

namespace {

// Counts the moves of the player to move up to the token that decides the game. With 10 tokens
// down, an end at token 15 takes 3 of them (11, 13, 15), and one at token 14 takes 2 (11, 13).
int own_moves_until(int decided_at, int tokens) {
    return (decided_at - tokens + 1) / 2;
}

std::string moves_phrase(const char* verb, MovesUntilDecided m) {
    char text[64];
    std::snprintf(text, sizeof text, "%s en %d coup%s%s", verb, m.moves, m.moves > 1 ? "s" : "",
                  m.at_most ? " au plus" : "");
    return text;
}

constexpr std::string_view hint_word = "Conseil";
constexpr std::string_view hint_word_colon = "Conseil :";
constexpr std::string_view analysis_word = "Analyse";

} // namespace

MovesUntilDecided own_moves_until_decided(int score, int tokens, const SolverRules& rules) {
    // A score leaves two possible deciding tokens, this one and the one before. On 7 by 7 cells a
    // score of 3 or -3 gives 49 + 2 - 6 = 45, so token 45 or 44.
    const int later = rules.width * rules.height + 2 - 2 * std::abs(score);
    // A win on the player's own token, a loss on the opponent's.
    const int usual_parity = score > 0 ? (tokens + 1) % 2 : tokens % 2;
    // Parity picks between the two. With 10 tokens down, a win falls on the odd token 45 (18 own
    // moves) and a loss on the even token 44 (17).
    const int usual = later % 2 == usual_parity ? later : later - 1;
    MovesUntilDecided result{own_moves_until(usual, tokens), false};
    // The ceiling rule: player 1's own token may end the game as a loss, so
    // player 2 may win, and player 1 lose, on the other parity.
    const int player_to_move = tokens % 2 == 0 ? 1 : 2;
    const bool ceiling_may_decide = rules.ceiling && (score > 0 ? player_to_move == 2 : player_to_move == 1);
    const int other = usual == later ? later - 1 : later;
    // In the example of the loss, the ceiling rule also allows token 45, which makes 18 moves
    // instead of 17: the larger is given, as "at most". An end no later than the tokens already
    // down is left out.
    if (ceiling_may_decide && other > tokens) {
        const int other_moves = own_moves_until(other, tokens);
        if (other_moves != result.moves) {
            result.moves = std::max(result.moves, other_moves);
            result.at_most = true;
        }
    }
    return result;
}

std::string analysis_label(const std::optional<SolvedValue>& value, int tokens, const SolverRules& rules) {
    if (!value) {
        return "";
    }
    if (!value->proven) {
        return "?";
    }
    if (value->score == 0) {
        return "=";
    }
    // Only the number is used: the label has no sign for "at most".
    const int moves = own_moves_until_decided(value->score, tokens, rules).moves;
    // Appended rather than prefixed: GCC 12 warns falsely about the overlap of
    // a prefix inserted into a temporary string.
    std::string label = value->score > 0 ? "+" : "-";
    label += std::to_string(moves);
    return label;
}

// A proven value gets two equal bounds, so that proven and unproven values can be compared on one
// scale.
ValueBounds bounds_of(const SolvedValue& value) {
    return value.proven ? ValueBounds{value.score, value.score} : ValueBounds{value.lower, value.upper};
}

// The distance is doubled to stay whole when the count is even: of 7 columns, column 3 gives 0; of
// 8, columns 3 and 4 both give 1.
int twice_off_middle(int column, int count) {
    return std::abs(2 * column - (count - 1));
}

int advised_column(const std::vector<std::optional<SolvedValue>>& values) {
    const int count = static_cast<int>(values.size());
    int best = -1;
    std::tuple<int, int, int> best_key{};
    for (int c = 0; c < count; ++c) {
        const auto& v = values[static_cast<std::size_t>(c)];
        if (!v) {
            continue;
        }
        const ValueBounds b = bounds_of(*v);
        // The guaranteed result counts first, then the best still possible, then nearness to the
        // middle, negated so that nearer is greater.
        const std::tuple<int, int, int> key{b.lower, b.upper, -twice_off_middle(c, count)};
        // Only a strictly greater key replaces the best, so the leftmost of equal columns stays.
        // Without any value the result is -1.
        if (best < 0 || key > best_key) {
            best = c;
            best_key = key;
        }
    }
    return best;
}

std::string hint_text(int column, const SolvedValue& value, int tokens, const SolverRules& rules) {
    std::string judgement;
    if (!value.proven) {
        judgement = "meilleur essai";
    } else if (value.score == 0) {
        judgement = "partie nulle";
    } else {
        const MovesUntilDecided m = own_moves_until_decided(value.score, tokens, rules);
        judgement = moves_phrase(value.score > 0 ? "gagne" : "perd", m);
    }
    // The column is printed as given, whereas advised_column counts from 0.
    return "Conseil : colonne " + std::to_string(column) + " (" + judgement + ")";
}

std::vector<StatusWording> hint_status_wordings(const std::string& text) {
    // "Conseil : colonne 4 (gagne en 5 coups)" is cut before its parentheses;
    // "Conseil : recherche..." and "Conseil indisponible" after their opening
    // word, which the shorter wording leaves out; "Analyse indisponible" too.
    std::string head = text;
    std::string tail;
    const std::size_t open = text.rfind(" (");
    if (!text.empty() && text.back() == ')' && open != std::string::npos) {
        head = text.substr(0, open);
        // Skips the space and the opening parenthesis, and leaves off the closing one: three
        // characters in all.
        tail = text.substr(open + 2, text.size() - open - 3);
    }
    std::string_view opening;
    // The word with the colon is tried first; otherwise "Conseil" would match and leave the colon
    // at the head of the rest.
    for (const std::string_view word : {hint_word_colon, hint_word, analysis_word}) {
        // At least one character must follow the space, since rest[0] is changed below.
        if (head.size() > word.size() + 1 && head.compare(0, word.size(), word) == 0 &&
            head[word.size()] == ' ') {
            opening = word;
            break;
        }
    }
    if (opening.empty() && tail.empty()) {
        // Another text of the status line: cut at the space nearest its middle.
        const std::size_t middle = text.size() / 2;
        const std::size_t before = text.rfind(' ', middle);
        const std::size_t after = text.find(' ', middle);
        const std::size_t cut = before == std::string::npos ? after
                                : after == std::string::npos
                                    ? before
                                    : (middle - before <= after - middle ? before : after);
        if (cut == std::string::npos) {
            return {in_parentheses(text, "")};
        }
        return {StatusWording{text, text.substr(0, cut), text.substr(cut + 1)}};
    }
    if (opening.empty()) {
        return {in_parentheses(head, tail)};
    }
    std::string rest = head.substr(opening.size() + 1);
    // The cast is needed because toupper is undefined for the negative values that accented
    // letters may have as plain char.
    rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    if (tail.empty()) {
        return {StatusWording{text, std::string(opening), head.substr(opening.size() + 1)},
                in_parentheses(rest, "")};
    }
    return {in_parentheses(head, tail), in_parentheses(rest, tail)};
}
