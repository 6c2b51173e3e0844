// The handle table.
#include "win32_layer/objects.h"

#include <vector>

namespace win32_layer {
namespace {

constexpr std::uintptr_t index_bits = 20;
constexpr std::uintptr_t index_mask = (std::uintptr_t{1} << index_bits) - 1;
constexpr std::uint32_t generation_limit = 2048;

// The kind is kept beside the object, so lookups need not reach the object.
struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
    ObjectKind kind{};
};

// Never destroyed: objects still alive at exit may look handles up from their
// destructors, and the system reclaims everything with the process. A plain
// pointer, null before any constructor runs, so that lookups need no guard.
std::vector<Slot>* table = nullptr;
inline std::vector<Slot>& slots() {
    if (table == nullptr) {
        table = new std::vector<Slot>();
    }
    return *table;
}
std::vector<std::size_t>& free_slots() {
    static auto* list = new std::vector<std::size_t>();
    return *list;
}

Slot* slot_of(const void* handle) {
    auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value == 0) {
        return nullptr;
    }
    std::uintptr_t index = (value & index_mask);
    std::uintptr_t generation = value >> index_bits;
    if (index == 0 || index > slots().size()) {
        return nullptr;
    }
    Slot& slot = slots()[index - 1];
    if (!slot.object || slot.generation != generation) {
        return nullptr;
    }
    return &slot;
}

} // namespace

void* register_object(std::unique_ptr<Object> object, ObjectKind kind) {
    object->kind = kind;
    std::size_t index;
    if (!free_slots().empty()) {
        index = free_slots().back();
        free_slots().pop_back();
    } else {
        if (slots().size() >= index_mask) {
            return nullptr;
        }
        slots().emplace_back();
        index = slots().size() - 1;
    }
    Slot& slot = slots()[index];
    slot.object = std::move(object);
    slot.kind = kind;
    return reinterpret_cast<void*>((std::uintptr_t{slot.generation} << index_bits) | (index + 1));
}

Object* lookup_object(const void* handle, ObjectKind kind) {
    Slot* slot = slot_of(handle);
    if (slot == nullptr || slot->kind != kind) {
        return nullptr;
    }
    return slot->object.get();
}

ObjectKind kind_of_handle(const void* handle) {
    Slot* slot = slot_of(handle);
    return slot == nullptr ? ObjectKind{} : slot->kind;
}

bool release_object(const void* handle) {
    Slot* slot = slot_of(handle);
    if (slot == nullptr) {
        return false;
    }
    // Move the object out first: its destructor may look handles up.
    std::unique_ptr<Object> doomed = std::move(slot->object);
    slot->generation = slot->generation + 1 >= generation_limit ? 1 : slot->generation + 1;
    free_slots().push_back(static_cast<std::size_t>(slot - slots().data()));
    doomed.reset();
    return true;
}

void release_all_objects() {
    for (std::size_t i = 0; i < slots().size(); ++i) {
        if (slots()[i].object) {
            std::unique_ptr<Object> doomed = std::move(slots()[i].object);
            slots()[i].generation =
                slots()[i].generation + 1 >= generation_limit ? 1 : slots()[i].generation + 1;
            free_slots().push_back(i);
        }
    }
}

} // namespace win32_layer
