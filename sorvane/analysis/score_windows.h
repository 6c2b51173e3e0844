#pragma once
// The order of the null-window searches that close in on a score. Each search asks whether the score is
// above some m, lower <= m < upper, and its answer moves lower above m or upper to m or below. A search costs
// the most when m is near the score, and little when m is far from it.
//
// Halving: m near the middle of the range, pulled towards the end of the range away from zero (lower / 2 or
// upper / 2), so that the first searches sit far from a small score and are cheap.
//
// From zero: far from the end, scores are small (the game is decided late or drawn), and halving then asks
// several costly questions around the score. m = 0 comes first; then m steps away from the bound just
// found, 0, 1, 3, 7, ... beyond it, for as long as the answers move that same bound; then halving. On "44"
// (score 1) that is two searches instead of six, and with two threads the searches share out far better.
class ScoreWindows {
  public:
    explicit ScoreWindows(bool from_zero) : zero_next_(from_zero) {}

    // The m of the next search; lower < upper.
    int next(int lower, int upper) const {
        if (zero_next_) {
            return 0;
        }
        if (direction_ > 0 && lower + step_ < upper) {
            return lower + step_;
        }
        if (direction_ < 0 && upper - 1 - step_ >= lower) {
            return upper - 1 - step_;
        }
        const int middle = lower + (upper - lower) / 2;
        if (middle <= 0 && lower / 2 < middle) {
            return lower / 2;
        }
        if (middle >= 0 && upper / 2 > middle) {
            return upper / 2;
        }
        return middle;
    }

    // The answer of the last search: whether the score is above its m.
    void answered(bool above) {
        const int direction = above ? 1 : -1;
        if (zero_next_) {
            zero_next_ = false;
            direction_ = direction;
        } else if (direction_ == direction) {
            step_ = 2 * step_ + 1;
        } else {
            direction_ = 0;
        }
    }

  private:
    bool zero_next_;
    int direction_ = 0; // +1 stepping up from lower, -1 down from upper, 0 halving
    int step_ = 0;
};
