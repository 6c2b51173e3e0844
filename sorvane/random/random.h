#pragma once
// The one pseudo-random generator of every program: the linear congruential
// generator of the Windows C runtime, so that a seed gives the same draws on
// Linux and on Windows.
#include <cstdint>

// Largest number random_number() gives.
inline constexpr int random_max = 32767;

// Sets the generator's state.
void random_seed(std::uint32_t seed);

// Seeds the generator with the calendar time in seconds.
void random_seed_from_time();

// Next draw, from 0 to random_max.
int random_number();
