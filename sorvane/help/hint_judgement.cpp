#include "hint_judgement.h"

#include "help_texts.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace {

// The look-ahead: a negamax with alpha-beta cuts over the open lines. Each
// run of cells as long as a player's line that holds none of the other
// player's tokens counts for that player by the square of the tokens it
// holds; a move that makes a line ends the search there. Deeper searches are
// run one after the other while they stay within the node budget; the last
// two finished give the scores. A stop ends the search under way within
// look_ahead_check_interval positions; the depths finished before it count.
constexpr std::int64_t node_budget = 200000;
constexpr int max_depth = 8;
constexpr int win_score = 1 << 20;

class LookAhead {
  public:
    LookAhead(const SolverPosition& position, const LookAheadLimits& limits)
        : limits_(limits), rules_(position.rules()), heights_(static_cast<std::size_t>(rules_.width), 0),
          cells_(static_cast<std::size_t>(rules_.width * rules_.height), 0) {
        for (int c = 0; c < rules_.width; ++c) {
            heights_[static_cast<std::size_t>(c)] = position.height_of(c);
            for (int r = 0; r < position.height_of(c); ++r) {
                at(c, r) = static_cast<std::int8_t>(position.cell(c, r));
            }
        }
        mover_ = position.player_to_move();
        // Middle columns first: the cuts come sooner.
        for (int i = 0; i < rules_.width; ++i) {
            const int c = rules_.width / 2 + (i % 2 == 0 ? i / 2 : -(i + 1) / 2);
            if (c >= 0 && c < rules_.width) {
                order_.push_back(c);
            }
        }
    }

    // Scores of the columns for the player to move; 0 where full.
    LookAheadResult result() {
        std::vector<int> last(static_cast<std::size_t>(rules_.width), 0);
        std::vector<int> previous = last;
        check_limits();
        for (int depth = 1; depth <= max_depth && !stopped_; ++depth) {
            nodes_ = 0;
            std::vector<int> found(static_cast<std::size_t>(rules_.width), 0);
            bool finished = true;
            for (int c = 0; c < rules_.width; ++c) {
                if (heights_[static_cast<std::size_t>(c)] >= rules_.height) {
                    continue;
                }
                found[static_cast<std::size_t>(c)] =
                    move_value(c, mover_, depth, -win_score * 2, win_score * 2);
                if (stopped_ || nodes_ > node_budget) {
                    finished = false;
                    break;
                }
            }
            if (!finished) {
                break;
            }
            previous = last;
            last = found;
        }
        // An even depth ends on the opponent's move and an odd one on the
        // player's: the two last depths together weigh both.
        for (std::size_t c = 0; c < last.size(); ++c) {
            last[c] += previous[c];
        }
        return LookAheadResult{last, positions_, stopped_};
    }

  private:
    void check_limits() {
        stopped_ = stopped_ || (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) ||
                   (limits_.deadline && std::chrono::steady_clock::now() >= *limits_.deadline);
    }

    // Counts a position; false once the search must stop.
    bool visit() {
        ++nodes_;
        ++positions_;
        if (limits_.on_position) {
            limits_.on_position(positions_);
        }
        if (positions_ % look_ahead_check_interval == 0) {
            check_limits();
        }
        return !stopped_;
    }

    std::int8_t& at(int c, int r) { return cells_[static_cast<std::size_t>(c * rules_.height + r)]; }
    int cell(int c, int r) const {
        if (c < 0 || c >= rules_.width || r < 0 || r >= rules_.height) {
            return -1;
        }
        return cells_[static_cast<std::size_t>(c * rules_.height + r)];
    }

    // Whether the token of `player` at (c, r) makes a line.
    bool makes_line(int c, int r, int player) const {
        const int length = rules_.line_length[player - 1];
        static constexpr int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (const auto& d : directions) {
            int run = 1;
            for (int sign : {1, -1}) {
                for (int k = 1; cell(c + sign * k * d[0], r + sign * k * d[1]) == player; ++k) {
                    ++run;
                }
            }
            if (run >= length) {
                return true;
            }
        }
        return false;
    }

    // The open lines' count for `player` minus the other's.
    int evaluate(int player) const {
        int total = 0;
        static constexpr int directions[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (int p = 1; p <= 2; ++p) {
            const int length = rules_.line_length[p - 1];
            int own_total = 0;
            for (const auto& d : directions) {
                for (int c = 0; c < rules_.width; ++c) {
                    for (int r = 0; r < rules_.height; ++r) {
                        const int end_c = c + (length - 1) * d[0];
                        const int end_r = r + (length - 1) * d[1];
                        if (cell(end_c, end_r) < 0) {
                            continue;
                        }
                        int own = 0;
                        bool open = true;
                        for (int k = 0; k < length && open; ++k) {
                            const int v = cell(c + k * d[0], r + k * d[1]);
                            own += v == p;
                            open = v == 0 || v == p;
                        }
                        if (open) {
                            own_total += own * own;
                        }
                    }
                }
            }
            total += p == player ? own_total : -own_total;
        }
        return total;
    }

    // The value for `player` of playing column c, searched `depth` moves deep.
    // Gives 0 at once when stopped.
    int move_value(int c, int player, int depth, int alpha, int beta) {
        if (!visit()) {
            return 0;
        }
        const int r = heights_[static_cast<std::size_t>(c)];
        at(c, r) = static_cast<std::int8_t>(player);
        ++heights_[static_cast<std::size_t>(c)];
        int value;
        if (makes_line(c, r, player)) {
            value = win_score + depth; // sooner is better
        } else if (depth <= 1 || nodes_ > node_budget) {
            value = evaluate(player);
        } else {
            value = -best_reply(3 - player, depth - 1, -beta, -alpha);
        }
        --heights_[static_cast<std::size_t>(c)];
        at(c, r) = 0;
        return value;
    }

    int best_reply(int player, int depth, int alpha, int beta) {
        bool any = false;
        int best = -win_score * 2;
        for (int c : order_) {
            if (heights_[static_cast<std::size_t>(c)] >= rules_.height) {
                continue;
            }
            any = true;
            best = std::max(best, move_value(c, player, depth, alpha, beta));
            if (stopped_) {
                return 0;
            }
            alpha = std::max(alpha, best);
            if (alpha >= beta) {
                break;
            }
        }
        return any ? best : 0; // a full board is a draw
    }

    const LookAheadLimits& limits_;
    SolverRules rules_;
    std::vector<int> heights_;
    std::vector<std::int8_t> cells_;
    std::vector<int> order_;
    int mover_ = 1;
    std::int64_t nodes_ = 0;     // in the depth under way
    std::int64_t positions_ = 0; // in all
    bool stopped_ = false;
};

int sign(int v) {
    return (v > 0) - (v < 0);
}

bool all_proven(const std::vector<std::optional<SolvedValue>>& values) {
    return std::all_of(values.begin(), values.end(), [](const auto& v) { return !v || v->proven; });
}

} // namespace

LookAheadResult look_ahead(const SolverPosition& position, const LookAheadLimits& limits) {
    if (position.decided()) {
        return LookAheadResult{std::vector<int>(static_cast<std::size_t>(position.rules().width), 0), 0,
                               false};
    }
    return LookAhead(position, limits).result();
}

std::vector<int> look_ahead_scores(const SolverPosition& position) {
    return look_ahead(position, {}).scores;
}

bool open_board(const SolverPosition& position) {
    return 2 * position.tokens() < position.rules().width;
}

int judged_column(const std::vector<std::optional<SolvedValue>>& values, const std::vector<int>& look_ahead,
                  bool open) {
    if (all_proven(values)) {
        return advised_column(values);
    }
    const int count = static_cast<int>(values.size());
    using Key = std::tuple<int, int, int, int, int, int, int, int>;
    int best = -1;
    Key best_key{};
    for (int c = 0; c < count; ++c) {
        const auto& v = values[static_cast<std::size_t>(c)];
        if (!v) {
            continue;
        }
        const auto [lower, upper] = bounds_of(*v);
        const bool sure = lower > 0 || upper < 0;
        const int heuristic =
            static_cast<std::size_t>(c) < look_ahead.size() ? look_ahead[static_cast<std::size_t>(c)] : 0;
        const int off_middle = twice_off_middle(c, count);
        Key key = sure ? Key{sign(lower), sign(upper), lower, upper, 0, 0, 0, -off_middle}
                       : Key{sign(lower), sign(upper), heuristic, lower, upper, -off_middle, 0, 0};
        if (open && !sure) {
            // A line seen made within the look-ahead's plies: the win or loss
            // score of a move that makes one, summed over two depths.
            const int line_seen = heuristic >= win_score / 2 ? 1 : heuristic <= -win_score / 2 ? -1 : 0;
            key = Key{
                sign(lower), lower < 0 ? 1 : sign(upper), line_seen, -off_middle, heuristic, lower, upper, 0};
        }
        if (best < 0 || key > best_key) {
            best = c;
            best_key = key;
        }
    }
    return best;
}
