#include "fast_scoring.h"

#include "character_rules.h"
#include "line_check.h"
#include "literal_scoring.h"
#include "rule_variants.h"
#include "settings.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How the walk is reproduced without playing it move by move.
//
// The line check reports the owner of the first run in its scan order. Every
// run is recognised at one step of one walked line: its rank. A line's walk
// has an ordinal in scan order and the step is the run's first cell plus its
// length minus two, so the rank of a run is ordinal * 32 + step, and the check
// reports the player whose lowest rank is the lower one. Along a search path
// tokens are only added, so each player's lowest rank only ever falls, and a
// token can lower only the mover's own rank, through the four lines that cross
// its cell.
//
// Each player's tokens are kept as bit masks per walked line, in walk order.
// From them each player's threat cells are kept per column: the cells where a
// token of that player would complete a run. A threat cell depends on that
// player's tokens only, so a move changes only the mover's threats.
//
// The last two plies of every path are counted instead of played: when the
// computer drops a token in column m, the human's count below is the number of
// landing cells that are threat cells for the human with a rank below the
// computer's new lowest rank (or every column when the human already holds the
// lower rank), which differs from its parent's count in column m only.

int scoring_threads = 0;

namespace {

constexpr int line_slots = 128;
constexpr int no_rank = 0xFFFF;
constexpr int column_slots = board_matrix_size + 2;

// Ordinals of the walked lines, in scan order: rows, columns, diagonals down to
// the right from the top row then from the left column, diagonals down to the
// left from the rightmost column then from the top row. Ordinal 0 is a sink for
// cells on diagonals too short to be walked: they all sit at its step 0, so it
// never holds a run.
constexpr int row_line = 0; // row r is line r
constexpr int column_line = 20;
constexpr int down_right_from_top = 40;
constexpr int down_right_from_left = 60;
constexpr int down_left_from_right = 80;
constexpr int down_left_from_top = 100;

enum Direction { along_row, along_column, down_right, down_left };

struct Geometry {
    int size = 0;    // board_size
    int columns = 0; // columns (and rows) in play
    int length[2] = {4, 4};
    std::uint8_t line[board_matrix_size][board_matrix_size][4] = {};
    std::uint8_t step[board_matrix_size][board_matrix_size][4] = {};
    // Window starts that stay inside the line, per player.
    std::uint32_t starts[2][line_slots] = {};
    std::uint8_t cell_column[line_slots][32] = {};
    std::uint8_t cell_row[line_slots][32] = {};

    explicit Geometry(const ScoringProblem& problem) {
        size = problem.board_size;
        columns = size - 1;
        // Runs of 3 to 5 are in use; anything else is kept within what a line mask can hold.
        length[0] = std::clamp(problem.line_length[1], 2, 20);
        length[1] = std::clamp(problem.line_length[2], 2, 20);
        std::uint32_t valid[line_slots] = {};
        const int n = size;
        for (int c = 1; c <= columns; ++c) {
            for (int r = 1; r <= columns; ++r) {
                int ordinal[4] = {row_line + r, column_line + c, 0, 0};
                int at[4] = {c - 1, r - 1, 0, 0};
                const int difference = c - r;
                if (difference >= 0 && difference <= n - 4) {
                    ordinal[down_right] = down_right_from_top + difference;
                    at[down_right] = r - 1;
                } else if (difference < 0 && -difference <= n - 4) {
                    ordinal[down_right] = down_right_from_left - difference;
                    at[down_right] = c - 1;
                }
                const int sum = c + r;
                if (sum >= n && sum - n <= n - 4) {
                    ordinal[down_left] = down_left_from_right + sum - n;
                    at[down_left] = n - 1 - c;
                } else if (sum < n && n - sum <= n - 4) {
                    ordinal[down_left] = down_left_from_top + n - sum;
                    at[down_left] = r - 1;
                }
                for (int d = 0; d < 4; ++d) {
                    line[c][r][d] = static_cast<std::uint8_t>(ordinal[d]);
                    step[c][r][d] = static_cast<std::uint8_t>(ordinal[d] == 0 ? 0 : at[d]);
                    if (ordinal[d] != 0) {
                        valid[ordinal[d]] |= 1u << at[d];
                        cell_column[ordinal[d]][at[d]] = static_cast<std::uint8_t>(c);
                        cell_row[ordinal[d]][at[d]] = static_cast<std::uint8_t>(r);
                    }
                }
            }
        }
        for (int p = 0; p < 2; ++p) {
            for (int l = 1; l < line_slots; ++l) {
                starts[p][l] = valid[l] >> (length[p] - 1);
            }
        }
    }
};

// Cells of a line where a token would complete a window of Length cells whose
// other cells all hold the player's tokens (`tokens`), given the valid window
// starts: for each place k in the window, the windows whose cells before k and
// after k are all tokens.
template <int Length>
std::uint32_t line_threats(std::uint32_t tokens, std::uint32_t starts) {
    std::uint32_t before[Length + 1];
    before[0] = starts;
#pragma GCC unroll 8
    for (int j = 0; j < Length; ++j) {
        before[j + 1] = before[j] & (tokens >> j);
    }
    std::uint32_t after = ~0u;
    std::uint32_t threats = 0;
#pragma GCC unroll 8
    for (int k = Length - 1; k >= 0; --k) {
        threats |= (before[k] & after) << k;
        after &= tokens >> k;
    }
    return threats;
}

std::uint32_t line_threats(std::uint32_t tokens, std::uint32_t starts, int length) {
    switch (length) {
    case 3:
        return line_threats<3>(tokens, starts);
    case 4:
        return line_threats<4>(tokens, starts);
    case 5:
        return line_threats<5>(tokens, starts);
    default: {
        std::uint32_t threats = 0;
        for (int k = 0; k < length; ++k) {
            std::uint32_t windows = starts;
            for (int j = 0; j < length; ++j) {
                if (j != k) {
                    windows &= tokens >> j;
                }
            }
            threats |= windows << k;
        }
        return threats;
    }
    }
}

// Number of set bits, without relying on a population count instruction.
int count_bits(std::uint32_t bits) {
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((bits * 0x01010101u) >> 24);
}

// Rank of the run through step i of line `ordinal` in `tokens` (which hold step i), or no_rank when that run
// is shorter than `length`.
int run_rank(std::uint32_t tokens, int i, int ordinal, int length) {
    const int up = std::countr_one(tokens >> i);
    const int down = std::countl_one(tokens << (31 - i));
    if (up + down - 1 < length) {
        return no_rank;
    }
    return ordinal * 32 + (i - down + 1) + length - 2;
}

struct State {
    std::uint32_t lines[2][line_slots];
    std::uint32_t threats[2][column_slots];
    // Per column, the bit of the row where the next token lands; bit 0 when the column is full.
    std::uint32_t landing[column_slots];
    std::int32_t lowest_rank[2];
};

// What a move changes besides the masks, to take it back.
struct Undo {
    std::uint32_t threats[column_slots];
    std::int32_t lowest_rank;
};

class Walker {
  public:
    Walker(const Geometry& geometry, const ScoringProblem& problem, const State& root)
        : g_(geometry), n_(geometry.columns), depth_(std::clamp(problem.depth, 0, max_search_depth)),
          stop_(problem.stop_at_first_line), s_(root) {
        for (int d = 1; d <= max_search_depth; ++d) {
            signed_weight_[d] = d % 2 == 1 ? problem.weights[d - 1] : -problem.weights[d - 1];
        }
    }

    // Score of candidate m1, every depth included.
    std::int32_t score_candidate(int m1) {
        Undo undo;
        const bool placed = apply(1, m1, undo);
        std::int32_t score = reports(1) ? signed_weight_[1] : 0;
        if (depth_ >= 2) {
            score += below(2);
        }
        if (placed) {
            take_back(1, m1, undo);
        }
        return score;
    }

    // Depth-1 part of candidate m1's score.
    std::int32_t first_ply(int m1) {
        Undo undo;
        const bool placed = apply(1, m1, undo);
        const std::int32_t score = reports(1) ? signed_weight_[1] : 0;
        if (placed) {
            take_back(1, m1, undo);
        }
        return score;
    }

    // Part of candidate m1's score under the human's reply m2 (depths 2 and below).
    std::int32_t under_reply(int m1, int m2) {
        Undo first, second;
        const bool placed1 = apply(1, m1, first);
        const bool placed2 = apply(0, m2, second);
        const bool counted = reports(0);
        std::int32_t score = counted ? signed_weight_[2] : 0;
        if (depth_ >= 3 && !(stop_ && counted)) {
            score += below(3);
        }
        if (placed2) {
            take_back(0, m2, second);
        }
        if (placed1) {
            take_back(1, m1, first);
        }
        return score;
    }

  private:
    static int mover(int depth) { return depth % 2 == 1 ? 1 : 0; }

    // Whether the line check reports player index p on the current board.
    bool reports(int p) const { return s_.lowest_rank[p] < s_.lowest_rank[1 - p]; }

    int landing_row(int c) const { return std::countr_zero(s_.landing[c]); }

    bool is_threat(int p, int c, int r) const { return ((s_.threats[p][c] >> r) & 1u) != 0; }

    // Lowest rank among the runs that a token of p at (c, r) would belong to.
    int rank_if_placed(int p, int c, int r) const {
        int best = no_rank;
        for (int d = 0; d < 4; ++d) {
            const int ordinal = g_.line[c][r][d];
            const int i = g_.step[c][r][d];
            best = std::min(best, run_rank(s_.lines[p][ordinal] | (1u << i), i, ordinal, g_.length[p]));
        }
        return best;
    }

    bool apply(int p, int c, Undo& undo) {
        if (s_.landing[c] == 1u) {
            return false;
        }
        const int r = landing_row(c);
        s_.landing[c] >>= 1;
        std::memcpy(undo.threats, s_.threats[p], sizeof undo.threats);
        undo.lowest_rank = s_.lowest_rank[p];
        if (is_threat(p, c, r)) {
            s_.lowest_rank[p] = std::min(s_.lowest_rank[p], rank_if_placed(p, c, r));
        }
        for (int d = 0; d < 4; ++d) {
            const int ordinal = g_.line[c][r][d];
            s_.lines[p][ordinal] |= 1u << g_.step[c][r][d];
            if (ordinal == 0) {
                continue;
            }
            std::uint32_t threats = line_threats(s_.lines[p][ordinal], g_.starts[p][ordinal], g_.length[p]);
            if (d == along_column) {
                s_.threats[p][c] |= threats << 1;
                continue;
            }
            while (threats != 0) {
                const int k = std::countr_zero(threats);
                threats &= threats - 1;
                s_.threats[p][g_.cell_column[ordinal][k]] |= 1u << g_.cell_row[ordinal][k];
            }
        }
        return true;
    }

    void take_back(int p, int c, const Undo& undo) {
        s_.landing[c] <<= 1;
        const int r = landing_row(c);
        for (int d = 0; d < 4; ++d) {
            s_.lines[p][g_.line[c][r][d]] &= ~(1u << g_.step[c][r][d]);
        }
        std::memcpy(s_.threats[p], undo.threats, sizeof undo.threats);
        s_.lowest_rank[p] = undo.lowest_rank;
    }

    // Sum of the weights counted at `depth` and below, from the current board.
    std::int32_t below(int depth) {
        const int remaining = depth_ - depth + 1;
        if (remaining == 1) {
            return signed_weight_[depth] * last_ply_count(mover(depth));
        }
        if (remaining == 2) {
            return last_two_plies(depth);
        }
        const int p = mover(depth);
        std::int32_t sum = 0;
        for (int m = 1; m <= n_; ++m) {
            Undo undo;
            const bool placed = apply(p, m, undo);
            const bool counted = reports(p);
            if (counted) {
                sum += signed_weight_[depth];
            }
            if (!(stop_ && counted && depth >= 2 && depth <= 5)) {
                sum += below(depth + 1);
            }
            if (placed) {
                take_back(p, m, undo);
            }
        }
        return sum;
    }

    // Number of columns in which a token of p leaves a board that the check reports as p's.
    int last_ply_count(int p) const {
        const int rival = s_.lowest_rank[1 - p];
        if (s_.lowest_rank[p] < rival) {
            return n_;
        }
        int count = 0;
        for (int c = 1; c <= n_; ++c) {
            const int r = landing_row(c);
            if (is_threat(p, c, r) && (rival == no_rank || rank_if_placed(p, c, r) < rival)) {
                ++count;
            }
        }
        return count;
    }

    // Columns, as bits (bit c for column c; bits outside 1..columns are meaningless).
    struct LandingHits {
        std::uint32_t p;       // p's token would land on a threat cell of p
        std::uint32_t q;       // q's token would land on a threat cell of q
        std::uint32_t q_above; // the cell above the landing cell is a threat cell of q
        std::uint32_t full;
    };

    LandingHits landing_hits(int p, int q) const {
#if defined(__SSE2__)
        // Four columns at a time: a masked threat word is zero or not, a landing word is 1 for a full column.
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi32(1);
        std::uint32_t p_misses = 0;
        std::uint32_t q_misses = 0;
        std::uint32_t above_misses = 0;
        std::uint32_t full = 0;
        auto lanes = [](__m128i mask) {
            return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(mask)));
        };
        for (int c = 0; c < column_slots; c += 4) {
            const __m128i land = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_.landing + c));
            const __m128i p_threats = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_.threats[p] + c));
            const __m128i q_threats = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s_.threats[q] + c));
            p_misses |= lanes(_mm_cmpeq_epi32(_mm_and_si128(p_threats, land), zero)) << c;
            q_misses |= lanes(_mm_cmpeq_epi32(_mm_and_si128(q_threats, land), zero)) << c;
            above_misses |= lanes(_mm_cmpeq_epi32(_mm_and_si128(q_threats, _mm_srli_epi32(land, 1)), zero))
                            << c;
            full |= lanes(_mm_cmpeq_epi32(land, one)) << c;
        }
        return {~p_misses, ~q_misses, ~above_misses, full};
#else
        LandingHits hits{0, 0, 0, 0};
        for (int c = 1; c <= n_; ++c) {
            const std::uint32_t land = s_.landing[c];
            hits.p |= static_cast<std::uint32_t>((s_.threats[p][c] & land) != 0) << c;
            hits.q |= static_cast<std::uint32_t>((s_.threats[q][c] & land) != 0) << c;
            hits.q_above |= static_cast<std::uint32_t>((s_.threats[q][c] & (land >> 1)) != 0) << c;
            hits.full |= static_cast<std::uint32_t>(land == 1u) << c;
        }
        return hits;
#endif
    }

    // Weights counted at `depth` (mover p) and `depth` + 1 (mover q), without playing them.
    std::int32_t last_two_plies(int depth) {
        const int p = mover(depth);
        const int q = 1 - p;
        const int p_rank = s_.lowest_rank[p];
        const int q_rank = s_.lowest_rank[q];
        const std::int32_t w_p = signed_weight_[depth];
        const std::int32_t w_q = signed_weight_[depth + 1];
        const bool may_stop = stop_ && depth >= 2 && depth <= 5;

        // Columns, as bits: where p's token would land on a threat cell of p, where q's would land on one of
        // q's, and where q's would land on one of q's once p has played the column. A full column lands on
        // row 0, which is never a threat cell.
        const std::uint32_t all_columns = ((1u << n_) - 1) << 1;
        const LandingHits hits = landing_hits(p, q);
        const std::uint32_t p_hits = hits.p & all_columns;
        const std::uint32_t q_hits = hits.q & all_columns;
        const std::uint32_t q_above_hits = hits.q_above & all_columns;
        const std::uint32_t full = hits.full & all_columns;

        // Ranks are looked up only where they decide something.
        int q_lands[column_slots];
        for (std::uint32_t bits = q_hits; bits != 0; bits &= bits - 1) {
            q_lands[std::countr_zero(bits)] = -1;
        }
        auto q_lands_rank = [&](int c) {
            if (q_lands[c] < 0) {
                q_lands[c] = rank_if_placed(q, c, landing_row(c));
            }
            return q_lands[c];
        };
        auto q_above_rank = [&](int m) {
            return ((q_above_hits >> m) & 1u) != 0 ? rank_if_placed(q, m, landing_row(m) - 1) : no_rank;
        };
        // Columns whose landing cell gives q a run reported before p's rank `before`, column m excepted.
        auto q_landings_before = [&](int before, std::uint32_t except) {
            const std::uint32_t candidates = q_hits & ~except;
            if (before == no_rank) {
                return count_bits(candidates);
            }
            int count = 0;
            for (std::uint32_t bits = candidates; bits != 0; bits &= bits - 1) {
                count += q_lands_rank(std::countr_zero(bits)) < before;
            }
            return count;
        };

        std::int32_t sum = 0;

        // Quiet columns (p makes no run there, or the column is full) leave p's rank as it was.
        const std::uint32_t quiet = all_columns & ~p_hits;
        const int quiet_columns = count_bits(quiet);
        const bool quiet_counted = p_rank < q_rank;
        if (quiet_counted) {
            sum += w_p * quiet_columns;
        }
        if (!(quiet_counted && may_stop)) {
            if (q_rank < p_rank) {
                sum += w_q * n_ * quiet_columns;
            } else if (p_rank == no_rank) {
                // No line on the board: every threat cell that q reaches counts, whatever its rank.
                const std::uint32_t open = quiet & ~full;
                sum += w_q * (count_bits(q_hits) * quiet_columns + count_bits(open & q_above_hits) -
                              count_bits(open & q_hits));
            } else {
                // q lands where it did, except one cell higher in the column p has just played.
                sum += w_q * q_landings_before(p_rank, 0) * quiet_columns;
                for (std::uint32_t bits = quiet & ~full & (q_hits | q_above_hits); bits != 0;
                     bits &= bits - 1) {
                    const int m = std::countr_zero(bits);
                    const bool lost = ((q_hits >> m) & 1u) != 0 && q_lands_rank(m) < p_rank;
                    sum += w_q * ((q_above_rank(m) < p_rank) - lost);
                }
            }
        }

        for (std::uint32_t bits = p_hits; bits != 0; bits &= bits - 1) {
            const int m = std::countr_zero(bits);
            const int p_after = std::min(p_rank, rank_if_placed(p, m, landing_row(m)));
            const bool counted = p_after < q_rank;
            if (counted) {
                sum += w_p;
                if (may_stop) {
                    continue;
                }
            }
            if (q_rank < p_after) {
                sum += w_q * n_;
            } else {
                sum += w_q * ((q_above_rank(m) < p_after) + q_landings_before(p_after, 1u << m));
            }
        }
        return sum;
    }

    const Geometry& g_;
    int n_;
    int depth_;
    bool stop_;
    // Indexed by depth; one spare entry past the deepest ply.
    std::int32_t signed_weight_[max_search_depth + 2] = {};
    State s_;
};

State root_state(const Geometry& g, const ScoringProblem& problem) {
    State s{};
    const int n = g.columns;
    for (std::uint32_t& landing : s.landing) {
        landing = 1u;
    }
    for (int c = 1; c <= n; ++c) {
        int h = 0;
        while (h < n && problem.board[c][n - h] != 0) {
            ++h;
        }
        s.landing[c] = 1u << (n - h);
        for (int r = 1; r <= n; ++r) {
            const int value = problem.board[c][r];
            if (value == 1 || value == 2) {
                for (int d = 0; d < 4; ++d) {
                    s.lines[value - 1][g.line[c][r][d]] |= 1u << g.step[c][r][d];
                }
            }
        }
    }
    for (int p = 0; p < 2; ++p) {
        const int length = g.length[p];
        s.lowest_rank[p] = no_rank;
        for (int l = 1; l < line_slots; ++l) {
            const std::uint32_t tokens = s.lines[p][l];
            if (g.starts[p][l] == 0) {
                continue;
            }
            std::uint32_t threats = line_threats(tokens, g.starts[p][l], length);
            while (threats != 0) {
                const int k = std::countr_zero(threats);
                threats &= threats - 1;
                s.threats[p][g.cell_column[l][k]] |= 1u << g.cell_row[l][k];
            }
            std::uint32_t windows = g.starts[p][l];
            for (int j = 0; j < length; ++j) {
                windows &= tokens >> j;
            }
            if (windows != 0) {
                s.lowest_rank[p] =
                    std::min(s.lowest_rank[p], l * 32 + std::countr_zero(windows) + length - 2);
            }
        }
    }
    return s;
}

// A walk split by candidate and human reply between the calling thread and helpers. The task values depend
// on the task alone, whoever computes them.
struct SharedWalk {
    SharedWalk(const ScoringProblem& source, int task_count)
        : problem(source), geometry(source), root(root_state(geometry, source)), tasks(task_count),
          done(new std::atomic<bool>[static_cast<std::size_t>(task_count)]),
          results(new std::atomic<std::int32_t>[static_cast<std::size_t>(task_count)]) {
        problem.board = nullptr; // the caller's board is read once, here
        for (int task = 0; task < tasks; ++task) {
            done[task].store(false, std::memory_order_relaxed);
            results[task].store(0, std::memory_order_relaxed);
        }
    }

    void run_task(Walker& walker, int task) {
        const int n = geometry.columns;
        results[task].store(walker.under_reply(task / n + 1, task % n + 1), std::memory_order_relaxed);
        done[task].store(true, std::memory_order_release);
    }

    void take_tasks(Walker& walker) {
        for (int task = next.fetch_add(1); task < tasks; task = next.fetch_add(1)) {
            run_task(walker, task);
        }
    }

    ScoringProblem problem;
    const Geometry geometry;
    const State root;
    const int tasks;
    std::atomic<int> next{0};
    std::unique_ptr<std::atomic<bool>[]> done;
    std::unique_ptr<std::atomic<std::int32_t>[]> results;
};

int thread_count() {
    int threads = scoring_threads;
    if (threads <= 0) {
        threads = static_cast<int>(std::thread::hardware_concurrency());
    }
    return std::clamp(threads, 1, 16);
}

} // namespace

ScoringProblem live_scoring_problem() {
    ScoringProblem problem;
    problem.board = board_copy[0];
    problem.board_size = board_size;
    problem.line_length[0] = run_threshold[0] + 1;
    problem.line_length[1] = run_threshold[1] + 1;
    problem.line_length[2] = run_threshold[2] + 1;
    const CharacterRules& rules = rules_for_ai(ai_number);
    for (int d = 0; d < max_search_depth; ++d) {
        problem.weights[d] = rules.win_weights[static_cast<std::size_t>(d)];
    }
    problem.depth = search_depth();
    problem.stop_at_first_line = rules.stops_at_first_line;
    return problem;
}

std::uint8_t first_run_owner(const ScoringProblem& problem) {
    const Geometry geometry(problem);
    const State root = root_state(geometry, problem);
    if (root.lowest_rank[0] < root.lowest_rank[1]) {
        return 1;
    }
    return root.lowest_rank[1] < root.lowest_rank[0] ? 2 : 0;
}

void fast_score_columns(const ScoringProblem& problem, std::int32_t scores[board_matrix_size]) {
    for (int c = 0; c < board_matrix_size; ++c) {
        scores[c] = 0;
    }
    if (problem.board_size < 2 || problem.board_size > 20 || problem.board == nullptr) {
        return; // outside the matrix: nothing to score
    }
    const int n = problem.board_size - 1;

    // Small walks are not worth a thread: the split is by candidate and human reply.
    long bulk_nodes = 1;
    for (int d = 2; d < problem.depth; ++d) {
        bulk_nodes *= n;
    }
    const int threads = thread_count();
    if (problem.depth < 3 || threads == 1 || bulk_nodes < 4096) {
        const Geometry geometry(problem);
        Walker walker(geometry, problem, root_state(geometry, problem));
        for (int m1 = 1; m1 <= n; ++m1) {
            scores[m1] = walker.score_candidate(m1);
        }
        return;
    }

    // Helpers are detached: the calling thread never waits for one that the system has set aside. When it
    // runs out of tasks it computes again any task not yet finished; a helper finishing later only writes the
    // same value again.
    const auto walk = std::make_shared<SharedWalk>(problem, n * n);
    for (int t = 1; t < threads; ++t) {
        try {
            std::thread([walk] {
                Walker helper(walk->geometry, walk->problem, walk->root);
                walk->take_tasks(helper);
            }).detach();
        } catch (const std::system_error&) {
            break; // fewer helpers: the calling thread does the rest
        }
    }
    Walker walker(walk->geometry, walk->problem, walk->root);
    walk->take_tasks(walker);
    for (int task = 0; task < walk->tasks; ++task) {
        if (!walk->done[task].load(std::memory_order_acquire)) {
            walk->run_task(walker, task);
        }
    }
    for (int m1 = 1; m1 <= n; ++m1) {
        std::int32_t score = walker.first_ply(m1);
        for (int m2 = 1; m2 <= n; ++m2) {
            score += walk->results[(m1 - 1) * n + m2 - 1].load(std::memory_order_relaxed);
        }
        scores[m1] = score;
    }
}
