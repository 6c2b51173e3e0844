#pragma once
// The engine's one allocation routine.
#include <cstdint>

// Gives a block of `size` bytes. When memory runs out it writes
// "sv: emalloc() - Can't allocate <size> bytes." to the standard error stream
// and ends the program with exit status 1: the engine has no other recovery.
void* emalloc(std::int32_t size);
