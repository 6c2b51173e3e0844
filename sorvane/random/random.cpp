/*
 * Each draw advances one shared 32-bit state, wrapping on overflow, and returns its bits 16 to 30;
 * seed 1 gives 41 first.
 */
#include "random.h"

#include <ctime>

namespace {
std::uint32_t generator_state = 1;
}

void random_seed(std::uint32_t seed) {
    generator_state = seed;
}

void random_seed_from_time() {
    random_seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

int random_number() {
    generator_state = generator_state * 214013u + 2531011u;
    return static_cast<int>((generator_state >> 16) & 0x7FFFu);
}
