#pragma once
// The positions that threads searching one question together are in the middle of searching, so that
// another thread can leave such a position for later and search a different one first. A small table of
// hashed keys, one a slot: two positions on one slot only make a position look busy or free when it is not,
// which changes the order of the search, never its result.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class BusyPositions {
  public:
    // With every_position_busy (for tests), every position reads as busy: a search then leaves every move
    // but the first of each position for later.
    explicit BusyPositions(bool every_position_busy = false)
        : slots_(std::make_unique<std::atomic<std::uint64_t>[]>(slot_count)),
          everything_(every_position_busy) {}

    bool busy(std::uint64_t hash) const {
        return everything_ || slots_[slot(hash)].load(std::memory_order_relaxed) == (hash | 1);
    }
    void enter(std::uint64_t hash) { slots_[slot(hash)].store(hash | 1, std::memory_order_relaxed); }
    void leave(std::uint64_t hash) {
        std::uint64_t mine = hash | 1; // 0 stays the mark of a free slot
        slots_[slot(hash)].compare_exchange_strong(mine, 0, std::memory_order_relaxed);
    }

  private:
    static constexpr std::size_t slot_count = std::size_t{1} << 15;
    std::unique_ptr<std::atomic<std::uint64_t>[]> slots_;
    bool everything_;

    static std::size_t slot(std::uint64_t hash) { return static_cast<std::size_t>(hash >> 49); }
};
