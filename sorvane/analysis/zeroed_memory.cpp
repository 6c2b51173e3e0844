#include "zeroed_memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t large_page = std::size_t{2} << 20;
constexpr std::size_t small_page = std::size_t{4} << 10;

std::size_t round_up(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}
#endif

} // namespace

void* allocate_zeroed(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= large_page) {
        // Ask for one large page more than needed, then give back what lies before the first boundary of a
        // large page and after the block: what is left starts on a boundary.
        const std::size_t kept = round_up(bytes, small_page);
        const std::size_t span = kept + large_page;
        void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) {
            throw std::bad_alloc();
        }
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = round_up(start, large_page);
        if (aligned > start) {
            munmap(raw, aligned - start);
        }
        const std::uintptr_t tail = aligned + kept;
        if (start + span > tail) {
            munmap(reinterpret_cast<void*>(tail), start + span - tail);
        }
        void* block = reinterpret_cast<void*>(aligned);
        madvise(block, kept, MADV_HUGEPAGE); // a hint: without it the block still works
        return block;
    }
#endif
    void* block = std::calloc(bytes == 0 ? 1 : bytes, 1);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

void release_zeroed(void* block, std::size_t bytes) {
    if (block == nullptr) {
        return;
    }
#if defined(__linux__)
    if (bytes >= large_page) {
        munmap(block, round_up(bytes, small_page));
        return;
    }
#else
    (void)bytes;
#endif
    std::free(block);
}
