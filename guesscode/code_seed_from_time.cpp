/*
 * Keeps the seeding apart from the drawing, which calls it through the header.
 */
#include "code_drawing.h"

#include "random.h"

void seed_code_generator() {
    random_seed_from_time();
}
