/*
 * Pins the generator to fixed opening draws for three seeds, and checks that the largest 32-bit
 * seed yields values from 0 to random_max and the same 100 again after reseeding.
 */
#include "random.h"

#include <gtest/gtest.h>

// The first draws of the Windows C runtime's generator for well-known seeds.
TEST(Random, MatchesTheWindowsRuntimeSequence) {
    struct Case {
        std::uint32_t seed;
        int first[3];
    };
    const Case cases[] = {
        {1, {41, 18467, 6334}},
        {0, {38, 7719, 21238}},
        {12345, {7584, 19164, 25795}},
    };
    for (const Case& c : cases) {
        random_seed(c.seed);
        for (int expected : c.first) {
            EXPECT_EQ(random_number(), expected) << "seed " << c.seed;
        }
    }
}

TEST(Random, StaysInRangeAndReseedsIdentically) {
    random_seed(0xFFFFFFFFu);
    int first[100];
    for (int& n : first) {
        n = random_number();
        ASSERT_GE(n, 0);
        ASSERT_LE(n, random_max);
    }
    // Seeding must replace the whole state, or the 100 draws above would shift this second
    // sequence.
    random_seed(0xFFFFFFFFu);
    for (int n : first) {
        EXPECT_EQ(random_number(), n);
    }
}
