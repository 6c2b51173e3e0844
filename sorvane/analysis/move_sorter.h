#pragma once
// The moves of a position, best-looking first: by a score given when added, ties kept in the order added.

template <typename Word>
class MoveSorter {
  public:
    struct Entry {
        Word move;
        Word key; // the table key of the position after the move
        int column;
        int score;
        int most; // the highest value the move can have, as far as is known
    };

    void add(const Word& move, const Word& key, int column, int score) {
        int i = size_;
        for (; i > 0 && entries_[i - 1].score < score; --i) {
            entries_[i] = entries_[i - 1];
        }
        entries_[i] = {move, key, column, score, most_unknown};
        ++size_;
    }

    int size() const { return size_; }
    // The i-th best-looking move, whether taken or not.
    const Entry& at(int i) const { return entries_[i]; }
    void set_most(int i, int most) { entries_[i].most = most; }
    static constexpr int most_unknown = 1 << 20;
    bool empty() const { return next_ == size_; }
    const Entry& take() { return entries_[next_++]; }

  private:
    Entry entries_[19];
    int size_ = 0;
    int next_ = 0;
};
