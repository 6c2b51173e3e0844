// The word of several limbs against std::bitset, on random values and every shift the search uses.
#include "board_word.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace {

// Six 64-bit limbs make words of 384 bits, so the shift counts 383, 384 and 400 used below fall
// just inside, at and past the width.
constexpr int limbs = 6;
constexpr int bits = 64 * limbs;
using Wide = WideWord<limbs>;
using Bits = std::bitset<bits>;

// Limb 0 holds the lowest bits: bit i is bit i % 64 of limb i / 64, so bit 300 is read from bit 44
// of limb 4.
Bits to_bits(const Wide& w) {
    Bits b;
    for (int i = 0; i < bits; ++i) {
        b[static_cast<std::size_t>(i)] = (w.limb[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1;
    }
    return b;
}

Wide random_word(std::mt19937_64& random) {
    Wide w;
    for (auto& limb : w.limb) {
        // A bit survives when both draws have it set, so about one in four is set, some 96 of 384.
        limb = random() & random(); // sparse, like a board
    }
    return w;
}

// The sum bit by bit, as on paper.
Bits add(const Bits& a, const Bits& b) {
    Bits sum;
    bool carry = false;
    for (std::size_t i = 0; i < bits; ++i) {
        sum[i] = a[i] ^ b[i] ^ carry;
        // The carry is set when at least two of the three inputs are. The one out of bit 383 is
        // dropped, so this sum wraps modulo 2^384.
        carry = (a[i] && b[i]) || (carry && (a[i] || b[i]));
    }
    return sum;
}

TEST(WideWord, AgreesWithBitset) {
    std::mt19937_64 random(5);
    for (int round = 0; round < 200; ++round) {
        const Wide a = random_word(random);
        const Wide b = random_word(random);
        const Bits x = to_bits(a);
        const Bits y = to_bits(b);
        ASSERT_EQ(to_bits(a & b), x & y);
        ASSERT_EQ(to_bits(a | b), x | y);
        ASSERT_EQ(to_bits(a ^ b), x ^ y);
        ASSERT_EQ(to_bits(~a), ~x);
        ASSERT_EQ(to_bits(a + b), add(x, y));
        ASSERT_EQ(count_bits(a), static_cast<int>(x.count()));
        ASSERT_EQ(any(a), x.any());
        for (int s : {0, 1, 2, 19, 20, 21, 63, 64, 65, 84, 127, 128, 200, 383, 384, 400}) {
            SCOPED_TRACE(s);
            ASSERT_EQ(to_bits(a << s), s >= bits ? Bits{} : x << static_cast<std::size_t>(s));
            ASSERT_EQ(to_bits(a >> s), s >= bits ? Bits{} : x >> static_cast<std::size_t>(s));
        }
    }
    // A carry that runs through every limb.
    Wide ones = ~Wide{};
    // Adding 1 to all ones carries from bit 0 across every limb boundary and off the top, which
    // leaves zero.
    EXPECT_FALSE(any(ones + single_bit<Wide>(0)));
    EXPECT_EQ(to_bits(single_bit<Wide>(300)), Bits{}.set(300));
}

} // namespace
