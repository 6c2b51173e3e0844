#pragma once
// The words that hold one bit per cell of a board: a plain 64-bit word while the board and the widest shift
// fit in it, and a word of several 64-bit limbs beyond (a 19 x 19 board with its spare row takes 380 bits).
// Both offer the same operations, so the search is written once for either.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

template <int Limbs>
struct WideWord {
    std::array<std::uint64_t, Limbs> limb{};

    friend bool operator==(const WideWord&, const WideWord&) = default;
};

template <int Limbs>
WideWord<Limbs> operator&(const WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    WideWord<Limbs> r;
    for (int i = 0; i < Limbs; ++i) {
        r.limb[i] = a.limb[i] & b.limb[i];
    }
    return r;
}

template <int Limbs>
WideWord<Limbs> operator|(const WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    WideWord<Limbs> r;
    for (int i = 0; i < Limbs; ++i) {
        r.limb[i] = a.limb[i] | b.limb[i];
    }
    return r;
}

template <int Limbs>
WideWord<Limbs> operator^(const WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    WideWord<Limbs> r;
    for (int i = 0; i < Limbs; ++i) {
        r.limb[i] = a.limb[i] ^ b.limb[i];
    }
    return r;
}

template <int Limbs>
WideWord<Limbs> operator~(const WideWord<Limbs>& a) {
    WideWord<Limbs> r;
    for (int i = 0; i < Limbs; ++i) {
        r.limb[i] = ~a.limb[i];
    }
    return r;
}

template <int Limbs>
WideWord<Limbs>& operator|=(WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    return a = a | b;
}

template <int Limbs>
WideWord<Limbs>& operator&=(WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    return a = a & b;
}

template <int Limbs>
WideWord<Limbs>& operator^=(WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    return a = a ^ b;
}

// Bit i moves to bit i + s; bits pushed past the top are lost.
template <int Limbs>
WideWord<Limbs> operator<<(const WideWord<Limbs>& a, int s) {
    WideWord<Limbs> r;
    const int whole = s >> 6;
    const int part = s & 63;
    for (int i = Limbs - 1; i >= 0; --i) {
        const int from = i - whole;
        std::uint64_t v = from >= 0 ? a.limb[from] << part : 0;
        if (part != 0 && from - 1 >= 0) {
            v |= a.limb[from - 1] >> (64 - part);
        }
        r.limb[i] = v;
    }
    return r;
}

// Bit i moves to bit i - s.
template <int Limbs>
WideWord<Limbs> operator>>(const WideWord<Limbs>& a, int s) {
    WideWord<Limbs> r;
    const int whole = s >> 6;
    const int part = s & 63;
    for (int i = 0; i < Limbs; ++i) {
        const int from = i + whole;
        std::uint64_t v = from < Limbs ? a.limb[from] >> part : 0;
        if (part != 0 && from + 1 < Limbs) {
            v |= a.limb[from + 1] << (64 - part);
        }
        r.limb[i] = v;
    }
    return r;
}

template <int Limbs>
WideWord<Limbs> operator+(const WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    WideWord<Limbs> r;
    std::uint64_t carry = 0;
    for (int i = 0; i < Limbs; ++i) {
        const std::uint64_t sum = a.limb[i] + b.limb[i];
        const std::uint64_t total = sum + carry;
        carry = (sum < a.limb[i]) | (total < sum);
        r.limb[i] = total;
    }
    return r;
}

// Two's complement negation, for isolating the lowest set bit.
template <int Limbs>
WideWord<Limbs> operator-(const WideWord<Limbs>& a) {
    WideWord<Limbs> one;
    one.limb[0] = 1;
    return ~a + one;
}

template <int Limbs>
bool any(const WideWord<Limbs>& a) {
    std::uint64_t v = 0;
    for (int i = 0; i < Limbs; ++i) {
        v |= a.limb[i];
    }
    return v != 0;
}

template <int Limbs>
int count_bits(const WideWord<Limbs>& a) {
    int n = 0;
    for (int i = 0; i < Limbs; ++i) {
        n += std::popcount(a.limb[i]);
    }
    return n;
}

template <int Limbs>
std::uint64_t mix_bits(const WideWord<Limbs>& a) {
    std::uint64_t h = 0;
    for (int i = 0; i < Limbs; ++i) {
        h = (h ^ a.limb[i]) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    return h;
}

// An order of words, for choosing one of two keys.
template <int Limbs>
bool less(const WideWord<Limbs>& a, const WideWord<Limbs>& b) {
    for (int i = Limbs - 1; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i];
        }
    }
    return false;
}

inline bool less(std::uint64_t a, std::uint64_t b) {
    return a < b;
}
inline bool any(std::uint64_t a) {
    return a != 0;
}
inline int count_bits(std::uint64_t a) {
    return std::popcount(a);
}
inline std::uint64_t mix_bits(std::uint64_t a) {
    return a * 0x9E3779B97F4A7C15ull;
}

// A word with the single bit i set.
template <typename Word>
Word single_bit(int i) {
    if constexpr (std::is_same_v<Word, std::uint64_t>) {
        return std::uint64_t{1} << i;
    } else {
        Word w;
        w.limb[static_cast<std::size_t>(i >> 6)] = std::uint64_t{1} << (i & 63);
        return w;
    }
}
