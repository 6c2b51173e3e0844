#pragma once
// Bounds of scores already found, by position, in a table of fixed size: a newer position takes the place of
// an older one that falls on the same slot. A position never reads another's bounds: the whole key is kept,
// or, for keys of one 64-bit word, the part of it that its slot does not already tell.
#include "board_word.h"
#include "zeroed_memory.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

// The slots of a table, all zero (empty) at first: see zeroed_memory.h.
template <typename Entry>
class ZeroedSlots {
  public:
    explicit ZeroedSlots(std::size_t count)
        : slots_(count == 0 ? nullptr : static_cast<Entry*>(allocate_zeroed(count * sizeof(Entry)))),
          count_(count) {}
    ~ZeroedSlots() { release_zeroed(slots_, count_ * sizeof(Entry)); }
    ZeroedSlots(const ZeroedSlots&) = delete;
    ZeroedSlots& operator=(ZeroedSlots&& other) noexcept {
        std::swap(slots_, other.slots_);
        std::swap(count_, other.count_);
        return *this;
    }

    Entry& operator[](std::size_t i) { return slots_[i]; }
    const Entry& operator[](std::size_t i) const { return slots_[i]; }
    void clear() {
        if (count_ != 0) {
            std::memset(static_cast<void*>(slots_), 0, count_ * sizeof(Entry));
        }
    }

  private:
    Entry* slots_;
    std::size_t count_;
};

// Bounds of a position's score, and the column of the move that gave them (the cut, or the best found), -1
// when none is known.
struct StoredBounds {
    int lower;
    int upper;
    int move = -1;
};

// Keys of several words: kept whole, with their bounds.
template <typename Word>
class TranspositionTable {
  public:
    TranspositionTable(std::size_t bytes, int /*key_bits*/) {
        std::size_t slots = 1;
        while (slots * 2 * sizeof(Entry) <= bytes) {
            slots *= 2;
        }
        entries_ = ZeroedSlots<Entry>(slots);
        for (std::size_t s = slots; s > 1; s >>= 1) {
            --shift_;
        }
    }

    bool find(const Word& key, StoredBounds& bounds) const {
        const Entry& e = entries_[slot(key)];
        if (!(e.key == key)) {
            return false;
        }
        bounds = {e.lower, e.upper, e.move};
        return true;
    }

    // Asks for the key's slot to be brought into the cache before it is read.
    void prefetch(const Word& key) const { __builtin_prefetch(&entries_[slot(key)]); }

    // Narrows the bounds kept for the key (or starts them afresh when the slot held another position).
    void store(const Word& key, int lower, int upper, int /*tokens*/, int move) {
        Entry& e = entries_[slot(key)];
        if (e.key == key) {
            lower = std::max<int>(lower, e.lower);
            upper = std::min<int>(upper, e.upper);
        }
        e = Entry{key, static_cast<std::int16_t>(lower), static_cast<std::int16_t>(upper),
                  static_cast<std::int8_t>(move)};
    }

    void clear() { entries_.clear(); }
    void new_search() {}
    // Entries of several words are read and written in pieces: one thread a table.
    bool shareable() const { return false; }

  private:
    struct Entry {
        Word key; // keys are never all zero
        std::int16_t lower;
        std::int16_t upper;
        std::int8_t move;
    };
    ZeroedSlots<Entry> entries_{0};
    int shift_ = 64;

    std::size_t slot(const Word& key) const {
        return shift_ >= 64 ? 0 : static_cast<std::size_t>(mix_bits(key) >> shift_);
    }
};

// Keys of one word below 2^key_bits. Multiplying by an odd number modulo 2^key_bits shuffles the keys
// without merging any two: the top bits of the product choose a pair of slots, and a slot keeps only the low
// bits, 32 at most, so that an entry takes 8 bytes. When the low bits would not fit, the whole key is kept.
//
// Of the pair, the first slot keeps the position nearest the root that the current search stored there (its
// results took the most work), the second whatever came last; a search (solve) starts a new generation, and
// positions of older ones give way to any newcomer.
//
// Entries of 8 bytes are read and written as one atomic word, the kept part of the key in that same word:
// threads can then share the table without a lock. A thread may overwrite what another has just stored
// (the table forgets it), but it never reads half of one entry with half of another, so whatever bounds it
// finds under a key belong to that key's position. Bounds are those of the exact score, the same whoever
// found them.
template <>
class TranspositionTable<std::uint64_t> {
  public:
    TranspositionTable(std::size_t bytes, int key_bits) : key_bits_(key_bits) {
        int slot_bits = 0;
        while (slot_bits < key_bits && (std::size_t{2} << slot_bits) * sizeof(std::uint64_t) <= bytes) {
            ++slot_bits;
        }
        pair_bits_ = slot_bits > 0 ? slot_bits - 1 : 0;
        compact_ = key_bits - pair_bits_ <= 32;
        key_mask_ = key_bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << key_bits) - 1;
        if (compact_) {
            words_ = ZeroedSlots<std::uint64_t>(std::size_t{2} << pair_bits_);
        } else {
            // Whole keys, two words an entry, one slot for each: as many slots as pairs.
            whole_ = ZeroedSlots<Whole>(std::size_t{1} << pair_bits_);
        }
    }

    // Whether threads may use the table at once.
    bool shareable() const { return compact_; }

    bool find(std::uint64_t key, StoredBounds& bounds) const {
        const std::uint64_t mixed = mix(key);
        if (!compact_) {
            const Whole& e = whole_[pair_of(mixed)];
            if (e.key != key) {
                return false;
            }
            bounds = {e.lower, e.upper, e.move};
            return true;
        }
        const std::uint32_t rest = rest_of(mixed);
        const std::size_t first = 2 * pair_of(mixed);
        for (std::size_t i = first; i < first + 2; ++i) {
            const Entry e = Entry::unpack(load(i));
            if (holds(e, rest)) {
                bounds = {e.lower, e.upper_plus_one - 1, e.move()};
                return true;
            }
        }
        return false;
    }

    // Asks for the key's slots to be brought into the cache before they are read.
    void prefetch(std::uint64_t key) const {
        const std::uint64_t mixed = mix(key);
        if (compact_) {
            __builtin_prefetch(&words_[2 * pair_of(mixed)]);
        } else {
            __builtin_prefetch(&whole_[pair_of(mixed)]);
        }
    }

    // Narrows the bounds kept for the key, or stores them afresh for a position of `tokens` tokens.
    void store(std::uint64_t key, int lower, int upper, int tokens, int move) {
        const std::uint64_t mixed = mix(key);
        if (!compact_) {
            Whole& e = whole_[pair_of(mixed)];
            if (e.key == key) {
                lower = std::max<int>(lower, e.lower);
                upper = std::min<int>(upper, e.upper);
            }
            e = Whole{key, static_cast<std::int8_t>(lower), static_cast<std::int8_t>(upper),
                      static_cast<std::int8_t>(move)};
            return;
        }
        const std::uint32_t rest = rest_of(mixed);
        const std::size_t first = 2 * pair_of(mixed);
        const int generation = generation_.load(std::memory_order_relaxed);
        const Entry pair[2] = {Entry::unpack(load(first)), Entry::unpack(load(first + 1))};
        for (int i = 0; i < 2; ++i) {
            const Entry& e = pair[i];
            if (holds(e, rest)) {
                lower = std::max<int>(lower, e.lower);
                upper = std::min<int>(upper, e.upper_plus_one - 1);
                save(first + i, Entry::make(rest, lower, upper, tokens, move, generation));
                return;
            }
        }
        std::size_t slot = first + 1;
        if (pair[0].generation() != generation || tokens <= pair[0].tokens()) {
            save(first + 1, pair[0]);
            slot = first;
        }
        save(slot, Entry::make(rest, lower, upper, tokens, move, generation));
    }

    void clear() {
        words_.clear();
        whole_.clear();
    }

    // Marks what is stored from now on as the work of a new search.
    void new_search() {
        int next = (generation_.load(std::memory_order_relaxed) + 1) & Entry::generation_mask;
        if (next == 0) {
            next = 1; // the generation of empty slots
        }
        generation_.store(next, std::memory_order_relaxed);
    }

  private:
    // The upper bound is kept plus one, so that an all-zero slot reads lower 0 > upper -1, which no stored
    // bounds have: it is empty. The last 16 bits hold the tokens of the position (6 bits: a board of one
    // word has fewer than 64 cells), its move plus one (5 bits, 0 for none) and the generation (5 bits; one
    // that comes round again only makes an old position look recent to the replacement rule). In the word:
    // the kept part of the key in bits 0-31, lower in 32-39, upper + 1 in 40-47, the rest above.
    struct Entry {
        std::uint32_t rest;
        std::int8_t lower;
        std::int8_t upper_plus_one;
        std::uint16_t packed;

        static constexpr int generation_mask = 31;
        static Entry make(std::uint32_t rest, int lower, int upper, int tokens, int move, int generation) {
            return Entry{rest, static_cast<std::int8_t>(lower), static_cast<std::int8_t>(upper + 1),
                         static_cast<std::uint16_t>(tokens | (move + 1) << 6 | generation << 11)};
        }
        static Entry unpack(std::uint64_t word) {
            return Entry{static_cast<std::uint32_t>(word), static_cast<std::int8_t>(word >> 32),
                         static_cast<std::int8_t>(word >> 40), static_cast<std::uint16_t>(word >> 48)};
        }
        std::uint64_t pack() const {
            return std::uint64_t{rest} | std::uint64_t{static_cast<std::uint8_t>(lower)} << 32 |
                   std::uint64_t{static_cast<std::uint8_t>(upper_plus_one)} << 40 |
                   std::uint64_t{packed} << 48;
        }
        int tokens() const { return packed & 63; }
        int move() const { return ((packed >> 6) & 31) - 1; }
        int generation() const { return packed >> 11; }
    };
    struct Whole {
        std::uint64_t key; // keys are never 0
        std::int8_t lower;
        std::int8_t upper;
        std::int8_t move;
    };
    mutable ZeroedSlots<std::uint64_t> words_{0};
    ZeroedSlots<Whole> whole_{0};
    int key_bits_ = 64;
    int pair_bits_ = 0;
    bool compact_ = true;
    std::uint64_t key_mask_ = 0;
    std::atomic<int> generation_{1};

    std::uint64_t load(std::size_t i) const {
        return std::atomic_ref<std::uint64_t>(words_[i]).load(std::memory_order_relaxed);
    }
    void save(std::size_t i, const Entry& e) {
        std::atomic_ref<std::uint64_t>(words_[i]).store(e.pack(), std::memory_order_relaxed);
    }
    static bool holds(const Entry& e, std::uint32_t rest) {
        return e.rest == rest && e.lower <= e.upper_plus_one - 1;
    }
    std::uint64_t mix(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) & key_mask_; }
    std::size_t pair_of(std::uint64_t mixed) const {
        return static_cast<std::size_t>(pair_bits_ == 0 ? 0 : mixed >> (key_bits_ - pair_bits_));
    }
    std::uint32_t rest_of(std::uint64_t mixed) const {
        const int rest_bits = key_bits_ - pair_bits_;
        return static_cast<std::uint32_t>(rest_bits >= 64 ? mixed
                                                          : mixed & ((std::uint64_t{1} << rest_bits) - 1));
    }
};
