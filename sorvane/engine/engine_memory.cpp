#include "engine_memory.h"

#include <cstdio>
#include <cstdlib>

void* emalloc(std::int32_t size) {
    // A request of 0 bytes still gets a block of its own, so that a null
    // result always means the allocator has run out.
    const std::size_t bytes = size > 0 ? static_cast<std::size_t>(size) : 1;
    void* block = size < 0 ? nullptr : std::malloc(bytes);
    if (block == nullptr) {
        std::fprintf(stderr, "sv: emalloc() - Can't allocate %d bytes.\n", static_cast<int>(size));
        std::exit(1);
    }
    return block;
}
