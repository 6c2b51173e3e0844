#pragma once
// Bounds of scores already found, by position, in a table of fixed size: a newer position takes the place of
// an older one that falls on the same slot. A position never reads another's bounds: the whole key is kept,
// or, for keys of one 64-bit word, the part of it that its slot does not already tell.
#include "board_word.h"
#include "zeroed_memory.h"

#include <algorithm>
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

struct StoredBounds {
    int lower;
    int upper;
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
        bounds = {e.lower, e.upper};
        return true;
    }

    // Asks for the key's slot to be brought into the cache before it is read.
    void prefetch(const Word& key) const { __builtin_prefetch(&entries_[slot(key)]); }

    // Narrows the bounds kept for the key (or starts them afresh when the slot held another position).
    void store(const Word& key, int lower, int upper) {
        Entry& e = entries_[slot(key)];
        if (e.key == key) {
            lower = std::max<int>(lower, e.lower);
            upper = std::min<int>(upper, e.upper);
        }
        e = Entry{key, static_cast<std::int16_t>(lower), static_cast<std::int16_t>(upper)};
    }

    void clear() { entries_.clear(); }

  private:
    struct Entry {
        Word key; // keys are never all zero
        std::int16_t lower;
        std::int16_t upper;
    };
    ZeroedSlots<Entry> entries_{0};
    int shift_ = 64;

    std::size_t slot(const Word& key) const {
        return shift_ >= 64 ? 0 : static_cast<std::size_t>(mix_bits(key) >> shift_);
    }
};

// Keys of one word below 2^key_bits. Multiplying by an odd number modulo 2^key_bits shuffles the keys
// without merging any two: the top bits of the product choose the slot, and the slot keeps only the low bits,
// 32 at most, so that an entry takes 8 bytes. When the low bits would not fit, the whole key is kept.
template <>
class TranspositionTable<std::uint64_t> {
  public:
    TranspositionTable(std::size_t bytes, int key_bits) : key_bits_(key_bits) {
        int slot_bits = 0;
        while (slot_bits < key_bits && (std::size_t{2} << slot_bits) * sizeof(Entry) <= bytes) {
            ++slot_bits;
        }
        slot_bits_ = slot_bits;
        compact_ = key_bits - slot_bits <= 32;
        key_mask_ = key_bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << key_bits) - 1;
        if (compact_) {
            entries_ = ZeroedSlots<Entry>(std::size_t{1} << slot_bits);
        } else {
            // Whole keys, two words an entry: half as many slots.
            slot_bits_ = slot_bits > 0 ? slot_bits - 1 : 0;
            whole_ = ZeroedSlots<Whole>(std::size_t{1} << slot_bits_);
        }
    }

    bool find(std::uint64_t key, StoredBounds& bounds) const {
        const std::uint64_t mixed = mix(key);
        if (!compact_) {
            const Whole& e = whole_[slot_of(mixed)];
            if (e.key != key) {
                return false;
            }
            bounds = {e.lower, e.upper};
            return true;
        }
        const Entry& e = entries_[slot_of(mixed)];
        if (e.rest != rest_of(mixed) || e.lower > e.upper_plus_one - 1) {
            return false;
        }
        bounds = {e.lower, e.upper_plus_one - 1};
        return true;
    }

    // Asks for the key's slot to be brought into the cache before it is read.
    void prefetch(std::uint64_t key) const {
        const std::uint64_t mixed = mix(key);
        if (compact_) {
            __builtin_prefetch(&entries_[slot_of(mixed)]);
        } else {
            __builtin_prefetch(&whole_[slot_of(mixed)]);
        }
    }

    void store(std::uint64_t key, int lower, int upper) {
        const std::uint64_t mixed = mix(key);
        if (!compact_) {
            Whole& e = whole_[slot_of(mixed)];
            if (e.key == key) {
                lower = std::max<int>(lower, e.lower);
                upper = std::min<int>(upper, e.upper);
            }
            e = Whole{key, static_cast<std::int8_t>(lower), static_cast<std::int8_t>(upper)};
            return;
        }
        Entry& e = entries_[slot_of(mixed)];
        const std::uint32_t rest = rest_of(mixed);
        if (e.rest == rest && e.lower <= e.upper_plus_one - 1) {
            lower = std::max<int>(lower, e.lower);
            upper = std::min<int>(upper, e.upper_plus_one - 1);
        }
        e = Entry{rest, static_cast<std::int8_t>(lower), static_cast<std::int8_t>(upper + 1)};
    }

    void clear() {
        entries_.clear();
        whole_.clear();
    }

  private:
    // The upper bound is kept plus one, so that an all-zero slot reads lower 0 > upper -1, which no stored
    // bounds have: it is empty.
    struct Entry {
        std::uint32_t rest;
        std::int8_t lower;
        std::int8_t upper_plus_one;
    };
    struct Whole {
        std::uint64_t key; // keys are never 0
        std::int8_t lower;
        std::int8_t upper;
    };
    ZeroedSlots<Entry> entries_{0};
    ZeroedSlots<Whole> whole_{0};
    int key_bits_ = 64;
    int slot_bits_ = 0;
    bool compact_ = true;
    std::uint64_t key_mask_ = 0;

    std::uint64_t mix(std::uint64_t key) const { return (key * 0x9E3779B97F4A7C15ull) & key_mask_; }
    std::size_t slot_of(std::uint64_t mixed) const {
        return static_cast<std::size_t>(mixed >> (key_bits_ - slot_bits_));
    }
    std::uint32_t rest_of(std::uint64_t mixed) const {
        const int rest_bits = key_bits_ - slot_bits_;
        return static_cast<std::uint32_t>(rest_bits >= 64 ? mixed
                                                          : mixed & ((std::uint64_t{1} << rest_bits) - 1));
    }
};
