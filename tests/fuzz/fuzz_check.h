#pragma once
// A property every input must keep: its failure stops the run as a crash
// that the fuzzer records with its input.
#include <cstdio>
#include <cstdlib>

inline void fuzz_check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}
