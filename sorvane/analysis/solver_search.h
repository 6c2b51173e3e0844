#pragma once
// The search behind Solver: negamax with alpha-beta on the score, a transposition table, moves that lose at
// once left out before the search, the rest tried by the threats they make, and the score found by a series
// of null-window searches that narrow the range it may lie in (score_windows.h).
#include "bit_position.h"
#include "busy_positions.h"
#include "move_sorter.h"
#include "score_windows.h"
#include "solver.h"
#include "transposition_table.h"

#include <chrono>
#include <memory>
#include <cstdlib>

class SolverEngine {
  public:
    virtual ~SolverEngine() = default;
    virtual SolvedValue solve(const SolverPosition& position, const SolverBudget& budget) = 0;
    virtual std::uint64_t nodes() const = 0;
    virtual void clear() = 0;
    // For a search of one position by several threads on one table: `done` besides the budget's flag ends
    // the call under way when set (another member has the answer); `busy` holds the positions the members
    // are searching, and a member leaves a position another is in for later; member 0 starts each search
    // as a new generation of the table; only positions with at least share_from_empty empty cells are
    // shared out. Called with (nullptr, 0, nullptr, 0) to search alone again.
    virtual void set_team(const std::atomic<bool>* done, int member, BusyPositions* busy,
                          int share_from_empty) = 0;
    // For an engine whose table other threads use too: the positions with fewer than `empty` empty cells
    // go to a small table of its own. Each store to a line of a shared table that another processor has
    // read makes that processor read the line again: with two threads on "4453", both visited 40 % fewer
    // positions a second than one alone did, where with tables of their own near the end they lose 10 %.
    // The positions near the end are many and quickly searched again: sharing them saved little.
    virtual void keep_own_below(int empty) = 0;
};

// On a cache line of its own: a counter one thread writes at every node never shares a line with what another
// thread's engine reads at every node (on two threads, that sharing doubled the work).
//
// FourInARow: both players' lines are 4 long and there is no ceiling, so that the line test is the one of
// length 4, inlined (on random 7 x 6 positions of 10 to 15 tokens, 7 % fewer instructions).
template <typename Word, bool FourInARow = false>
class alignas(64) SolverSearch final : public SolverEngine {
  public:
    using Table = TranspositionTable<Word>;

    // The table may be shared with other SolverSearches on other threads, if it is shareable().
    SolverSearch(const SolverRules& rules, std::shared_ptr<Table> table)
        : geometry_(rules), shared_table_(std::move(table)), table_(*shared_table_) {}

    static std::shared_ptr<Table> make_table(const SolverRules& rules, std::size_t table_bytes) {
        return std::make_shared<Table>(table_bytes, rules.width * (rules.height + 1));
    }

    std::uint64_t nodes() const override { return nodes_; }
    void clear() override {
        table_.clear();
        if (own_table_) {
            own_table_->clear();
        }
    }
    void keep_own_below(int empty) override {
        if (empty > 0 && !own_table_) {
            own_table_ = std::make_unique<Table>(own_table_bytes, geometry_.width * (geometry_.height + 1));
        }
        own_below_empty_ = empty;
    }
    void set_team(const std::atomic<bool>* done, int member, BusyPositions* busy,
                  int share_from_empty) override {
        abandon_ = done;
        member_ = member;
        busy_ = busy;
        share_from_empty_ = share_from_empty;
    }

    SolvedValue solve(const SolverPosition& position, const SolverBudget& budget) override {
        if (position.decided()) {
            const int score = position.decided_score();
            return SolvedValue{true, score, score, score};
        }
        start(budget);
        if (member_ == 0) {
            table_.new_search();
        }
        if (own_table_) {
            own_table_->new_search();
        }
        const BitPosition<Word> root = geometry_.from(position);
        mirrors_ = geometry_.may_meet_mirrors(root);
        const int side = BoardGeometry<Word>::side_to_move(root);
        if (any(geometry_.playable(root) & winning_cells(root.mover, root.occupied, side))) {
            const int score = geometry_.win_score(root.tokens + 1);
            return SolvedValue{true, score, score, score};
        }
        // The widest range: a loss or a win with the very next token.
        int lower = -geometry_.win_score(root.tokens + 1);
        int upper = geometry_.win_score(root.tokens + 1);
        // Far from the end (five sixths of the cells empty or more) the score is nearly always small.
        ScoreWindows windows(6 * (geometry_.cells - root.tokens) >= 5 * geometry_.cells);
        while (lower < upper) {
            const int middle = windows.next(lower, upper);
            const int found = negamax(root, middle, middle + 1);
            if (stopped_) {
                break;
            }
            windows.answered(found > middle);
            if (found <= middle) {
                upper = found;
            } else {
                lower = found;
            }
        }
        return SolvedValue{lower == upper, lower == upper ? lower : 0, lower, upper};
    }

  private:
    BoardGeometry<Word> geometry_;
    std::shared_ptr<Table> shared_table_;
    Table& table_;
    // The positions with fewer than own_below_empty_ empty cells go to own_table_ (0 while there is none). Of
    // 2, 4 and 8 MB, 2 MB took the least time on "4453" and "44" with two threads (the shared table takes
    // the rest of the cache).
    static constexpr std::size_t own_table_bytes = std::size_t{2} << 20;
    std::unique_ptr<Table> own_table_;
    int own_below_empty_ = 0;
    std::uint64_t nodes_ = 0;
    // The budget of the call under way.
    std::uint64_t node_limit_ = 0;
    std::chrono::steady_clock::time_point deadline_{};
    bool timed_ = false;
    const std::atomic<bool>* stop_ = nullptr;
    const std::atomic<bool>* abandon_ = nullptr;
    int member_ = 0;
    BusyPositions* busy_ = nullptr;
    int share_from_empty_ = 0;
    bool stopped_ = false;
    // Whether the search under way keys the table by the smaller of a position and its mirror: it pays only
    // when it can meet both. Either key names positions of the same score, so both kinds of entries mix.
    bool mirrors_ = false;
    // ETC below: only in positions with more than this many empty cells (on random 7 x 6 positions of 10 to
    // 15 tokens, 4 visits 25 % fewer nodes, 8 23 %, 12 18 %, and the look-ups cost less the further from
    // the end they are made).
    static constexpr int etc_margin = 8;

    Table& table_for(int tokens) {
        return geometry_.cells - tokens < own_below_empty_ ? *own_table_ : table_;
    }

    Word table_key(const BitPosition<Word>& p) const {
        return mirrors_ ? geometry_.symmetric_key(p) : geometry_.key(p);
    }

    void start(const SolverBudget& budget) {
        stopped_ = false;
        stop_ = budget.stop;
        node_limit_ = budget.nodes == 0 ? 0 : nodes_ + budget.nodes;
        timed_ = budget.time_ms > 0;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(budget.time_ms);
        if (raised(stop_) || raised(abandon_)) {
            stopped_ = true;
        }
    }

    static bool raised(const std::atomic<bool>* flag) {
        return flag != nullptr && flag->load(std::memory_order_relaxed);
    }

    // The node budget every node, the clock and the flag every 1024 nodes.
    bool out_of_budget() {
        if (node_limit_ != 0 && nodes_ >= node_limit_) {
            return stopped_ = true;
        }
        if ((nodes_ & 1023) == 0) {
            if (raised(stop_) || raised(abandon_) ||
                (timed_ && std::chrono::steady_clock::now() >= deadline_)) {
                return stopped_ = true;
            }
        }
        return false;
    }

    // The score of the loss when no move holds off the opponent's next token: that token wins, unless every
    // move of the side to move already loses by itself (player 1 forced into the top row under the ceiling).
    int forced_loss(const BitPosition<Word>& p, const Word& safe) const {
        return any(safe) ? -geometry_.win_score(p.tokens + 2) : -geometry_.win_score(p.tokens + 1);
    }

    // The score of p for the side to move, as a bound when outside (alpha, beta): a result <= alpha is an
    // upper bound, a result >= beta a lower bound, anything between exact. Gives 0 at once when stopped.
    // The side to move must have no winning cell it can play: solve() checks the root, and the moves tried
    // below keep it so (a threat of the opponent is blocked, and no move is made right below one).
    int negamax(const BitPosition<Word>& p, int alpha, int beta) {
        ++nodes_;
        if (stopped_ || out_of_budget()) {
            return 0;
        }
        const int side = BoardGeometry<Word>::side_to_move(p);
        const Word playable = geometry_.playable(p);
        if (!any(playable)) {
            return 0; // a full board without a line
        }
        const Word theirs = p.mover ^ p.occupied;
        const Word their_wins = winning_cells(theirs, p.occupied, 1 - side);
        const Word safe = playable & ~geometry_.self_losing(side);
        const Word forced = playable & their_wins;
        Word candidates = safe;
        if (any(forced)) {
            // One threat must be blocked (if blocking does not lose by itself); two cannot be.
            if (count_bits(forced) > 1 || any(forced & ~safe)) {
                return forced_loss(p, safe);
            }
            candidates = forced;
        }
        // A token right below a winning cell of the opponent lets the opponent win.
        candidates = candidates & ~(their_wins >> 1);
        if (!any(candidates)) {
            return forced_loss(p, safe);
        }

        // With none of those moves, the opponent cannot win with the next token, and the side to move cannot
        // win with this one. The side to move then loses at the earliest with the opponent's token after
        // next, or with its own next one when that can be forced into the top row (player 1 under the
        // ceiling); it wins at the earliest with its next token, or with the opponent's next one when that
        // can be forced into the top row (player 2 under the ceiling).
        const bool first_under_ceiling = geometry_.ceiling && side == 0;
        const int lowest = -geometry_.win_score(p.tokens + (first_under_ceiling ? 3 : 4));
        const int highest = geometry_.ceiling && side == 1 ? geometry_.win_score(p.tokens + 2)
                                                           : geometry_.win_score(p.tokens + 3);
        if (alpha < lowest) {
            alpha = lowest;
            if (alpha >= beta) {
                return alpha;
            }
        }
        if (beta > highest) {
            beta = highest;
            if (alpha >= beta) {
                return beta;
            }
        }
        const Word key = table_key(p);
        Table& table = table_for(p.tokens);
        Table& child_table = table_for(p.tokens + 1);
        StoredBounds known{0, 0, -1};
        if (table.find(key, known)) {
            if (known.upper <= alpha) {
                return known.upper;
            }
            if (known.lower >= beta) {
                return known.lower;
            }
            if (known.lower == known.upper) {
                return known.lower;
            }
            alpha = alpha > known.lower ? alpha : known.lower;
            beta = beta < known.upper ? beta : known.upper;
        }

        int best = -geometry_.cells;
        int best_move = -1;
        const int window_alpha = alpha;
        MoveSorter<Word> moves;
        for (int i = 0; i < geometry_.width; ++i) {
            // Added from the middle out, so that the middle columns come first among equal scores.
            const int column = geometry_.centre_first[i];
            const Word move = candidates & geometry_.column[column];
            if (any(move)) {
                // The child's slot is read soon: start loading it while the other moves are scored.
                const Word child_key = table_key(geometry_.after(p, move));
                child_table.prefetch(child_key);
                // The move that decided this position last time is tried first.
                const int threats = threats_after(p, move, side);
                moves.add(move, child_key, column, column == known.move ? geometry_.cells : threats);
            }
        }
        // Enhanced transposition cutoff: a child whose stored upper bound already gives this position a
        // score >= beta settles it before any child is searched; a child whose stored lower bound keeps the
        // move at or below alpha when its turn comes is not searched at all (6 % fewer nodes on "4453",
        // 3 % fewer instructions on 10 to 15 tokens). Far from the end only, where a search saved is worth
        // the look-ups.
        if (p.tokens + etc_margin < geometry_.cells) {
            for (int i = 0; i < moves.size(); ++i) {
                StoredBounds child;
                if (child_table.find(moves.at(i).key, child)) {
                    if (-child.upper >= beta) {
                        table.store(key, -child.upper, geometry_.win_score(0), p.tokens, moves.at(i).column);
                        return -child.upper;
                    }
                    moves.set_most(i, -child.lower);
                }
            }
        }
        // In a team, a move whose position another member is searching waits until the others are done
        // (never the first: all members search it, as its result bounds the rest); far from the end only.
        const bool share_out = busy_ != nullptr && geometry_.cells - p.tokens >= share_from_empty_;
        typename MoveSorter<Word>::Entry waiting[19];
        int waiting_count = 0;
        bool first = true;
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; pass == 0 ? !moves.empty() : i < waiting_count; ++i) {
                const auto move = pass == 0 ? moves.take() : waiting[i];
                if (move.most <= alpha) {
                    // Already known to be no better than alpha: its bound stands for its score.
                    if (move.most > best) {
                        best = move.most;
                        best_move = move.column;
                    }
                    continue;
                }
                const BitPosition<Word> child = geometry_.after(p, move.move);
                std::uint64_t hash = 0;
                if (share_out) {
                    hash = mix_bits(move.key);
                    if (pass == 0 && !first && busy_->busy(hash)) {
                        waiting[waiting_count++] = move;
                        continue;
                    }
                    busy_->enter(hash);
                }
                first = false;
                const int score = -negamax(child, -beta, -alpha);
                if (share_out) {
                    busy_->leave(hash);
                }
                if (stopped_) {
                    return 0;
                }
                if (score > best) {
                    best = score;
                    best_move = move.column;
                }
                if (score >= beta) {
                    table.store(key, score, geometry_.win_score(0), p.tokens, move.column);
                    return score;
                }
                if (score > alpha) {
                    alpha = score;
                }
            }
        }
        if (best <= window_alpha) {
            table.store(key, -geometry_.win_score(0), best, p.tokens, best_move);
        } else {
            table.store(key, best, best, p.tokens, best_move);
        }
        return best;
    }

    // How many cells would complete a line of the side to move after it plays `move`.
    int threats_after(const BitPosition<Word>& p, const Word& move, int side) const {
        return count_bits(winning_cells(p.mover | move, p.occupied | move, side));
    }

    Word winning_cells(const Word& own, const Word& occupied, int side) const {
        if constexpr (FourInARow) {
            return geometry_.template completing<4>(own) & geometry_.board & ~occupied;
        } else {
            return geometry_.winning_cells(own, occupied, side);
        }
    }
};
