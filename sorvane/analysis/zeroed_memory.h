#pragma once
// Zeroed memory for large tables. The system maps its pages only when they are first written, so a large
// table costs nothing up front and a search that visits few positions touches few pages. Where the system
// offers it, a large block is laid on pages of 2 MiB: a table read at random then misses the address cache
// far less often than with pages of 4 KiB.
#include <cstddef>

// Throws std::bad_alloc when the memory cannot be had.
void* allocate_zeroed(std::size_t bytes);

// Gives back a block of allocate_zeroed, with the size it was asked for.
void release_zeroed(void* block, std::size_t bytes);
