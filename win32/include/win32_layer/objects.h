#pragma once
// Checked handles. Every object of the layer (window, device context, bitmap,
// brush, pen, font, menu, accelerator table, icon, cursor) lives in one table;
// its handle encodes the table index and a generation counter, so a stale
// handle, or a handle of another kind, is refused instead of dereferenced.
#include <cstdint>
#include <memory>

namespace win32_layer {

enum class ObjectKind : std::uint8_t { window = 1, dc, bitmap, brush, pen, font, menu, accelerators, icon };

struct Object {
    virtual ~Object() = default;
    ObjectKind kind{};
    // Stock objects and system cursors are never destroyed.
    bool permanent = false;
    // How many device contexts hold this object selected.
    int selected_count = 0;
};

// Stores the object and gives its new handle.
void* register_object(std::unique_ptr<Object> object, ObjectKind kind);

// The object of a handle, or nullptr when the handle is null, stale or of
// another kind.
Object* lookup_object(const void* handle, ObjectKind kind);

// The kind of a live handle, or 0 for an invalid one.
ObjectKind kind_of_handle(const void* handle);

// Destroys the object; its handle becomes stale. Gives false for an invalid
// handle.
bool release_object(const void* handle);

// Destroys every object (tests start from a clean layer).
void release_all_objects();

template <class T>
T* lookup(const void* handle) {
    return static_cast<T*>(lookup_object(handle, T::object_kind));
}

template <class Handle, class T>
Handle register_as(std::unique_ptr<T> object) {
    return static_cast<Handle>(register_object(std::move(object), T::object_kind));
}

} // namespace win32_layer
