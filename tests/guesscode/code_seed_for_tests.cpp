// Seeding of the test build of guesscode2: the seed comes from the
// environment variable GUESSCODE2_TEST_SEED, so a test knows the drawn code.
#include "code_drawing.h"

#include "random.h"

#include <cstdio>
#include <cstdlib>

void seed_code_generator() {
    const char* seed = std::getenv("GUESSCODE2_TEST_SEED");
    if (seed == nullptr) {
        std::fputs("guesscode2_seeded: GUESSCODE2_TEST_SEED is not set\n", stderr);
        std::exit(2);
    }
    random_seed(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
}
