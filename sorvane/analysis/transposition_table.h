#pragma once
// Bounds of scores already found, by position, in a table of fixed size: a newer position takes the place of
// an older one that falls on the same slot. The whole key is kept, so a position never reads another's
// bounds.
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename Word>
class TranspositionTable {
  public:
    struct Entry {
        Word key{};
        std::int16_t lower = 0;
        std::int16_t upper = 0;
    };

    explicit TranspositionTable(std::size_t bytes) {
        std::size_t slots = 1;
        while (slots * 2 * sizeof(Entry) <= bytes) {
            slots *= 2;
        }
        entries_.resize(slots);
        shift_ = 64;
        for (std::size_t s = slots; s > 1; s >>= 1) {
            --shift_;
        }
    }

    std::size_t bytes() const { return entries_.size() * sizeof(Entry); }

    // The entry of this key, or nullptr.
    const Entry* find(const Word& key) const {
        const Entry& e = entries_[slot(key)];
        return e.key == key ? &e : nullptr;
    }

    // Narrows the bounds kept for the key (or starts them afresh when the slot held another position).
    void store(const Word& key, int lower, int upper) {
        Entry& e = entries_[slot(key)];
        if (e.key == key) {
            lower = lower > e.lower ? lower : e.lower;
            upper = upper < e.upper ? upper : e.upper;
        }
        e.key = key;
        e.lower = static_cast<std::int16_t>(lower);
        e.upper = static_cast<std::int16_t>(upper);
    }

    void clear() { std::fill(entries_.begin(), entries_.end(), Entry{}); }

  private:
    std::vector<Entry> entries_;
    int shift_ = 64;

    std::size_t slot(const Word& key) const {
        return shift_ >= 64 ? 0 : static_cast<std::size_t>(mix_bits(key) >> shift_);
    }
};
