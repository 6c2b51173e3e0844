// The table of bounds: whatever falls on the same slot, a position never
// reads bounds that do not hold its own score, and a position never stored
// is never found. Tables of two pairs of slots make every key share its
// slot; a small key space lets every key be looked up.
#include "transposition_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace {

// Every key's score, the same at every store, as the solver's are.
int score_of(std::uint64_t key) {
    return static_cast<int>((key * 2654435761u >> 7) % 41) - 20;
}

} // namespace

TEST(TranspositionTable, BoundsFoundAreAlwaysTheKeysOwn) {
    struct Case {
        const char* why;
        int key_bits;
        bool every_key_looked_up;
    };
    const Case cases[] = {
        {"the kept part of the key in the entry's word", 18, true},
        {"a kept part of 32 bits, its largest", 33, false},
        {"whole keys beside their bounds", 40, false},
    };
    constexpr std::size_t two_pairs = 4 * sizeof(std::uint64_t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TranspositionTable<std::uint64_t> table(two_pairs, c.key_bits);
        std::mt19937_64 random(20261218);
        const std::uint64_t mask = (std::uint64_t{1} << c.key_bits) - 1;
        auto any_key = [&] {
            const std::uint64_t key = random() & mask;
            return key == 0 ? std::uint64_t{1} : key;
        };
        // A few keys stored again and again: their bounds are narrowed by
        // what is still kept of them.
        std::vector<std::uint64_t> keys;
        for (int i = 0; i < 5; ++i) {
            keys.push_back(any_key());
        }
        std::set<std::uint64_t> stored;
        auto check = [&](std::uint64_t key) {
            StoredBounds found{};
            if (!table.find(key, found)) {
                return false;
            }
            EXPECT_TRUE(stored.count(key) != 0) << "a key never stored was found: " << key;
            EXPECT_LE(found.lower, score_of(key)) << key;
            EXPECT_GE(found.upper, score_of(key)) << key;
            return true;
        };
        int hits = 0;
        for (int step = 0; step < 3000 && !testing::Test::HasFailure(); ++step) {
            const std::uint64_t key = keys[random() % keys.size()];
            const int score = score_of(key);
            table.store(key, score - static_cast<int>(random() % 4), score + static_cast<int>(random() % 4),
                        static_cast<int>(random() % 42), static_cast<int>(random() % 7));
            stored.insert(key);
            hits += check(key) ? 1 : 0;
            check(any_key());
            if (step % 500 == 499) {
                table.new_search();
            }
        }
        EXPECT_GT(hits, 1000) << "the table keeps what it is given";
        if (c.every_key_looked_up) {
            for (std::uint64_t key = 1; key <= mask && !testing::Test::HasFailure(); ++key) {
                check(key);
            }
        } else {
            for (int i = 0; i < 200000 && !testing::Test::HasFailure(); ++i) {
                check(any_key());
            }
        }
    }
}
