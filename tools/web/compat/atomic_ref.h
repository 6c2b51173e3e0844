#pragma once
// std::atomic_ref for the browser build: the C++ library that Debian's
// emscripten ships predates it. Loads and stores through the compiler's
// atomic built-ins, which is all the solver's table asks of it. Included
// before every source of the browser build (cmake/web.cmake).
#include <atomic>

#if defined(__cplusplus) && !defined(__cpp_lib_atomic_ref)
namespace std {

template <class T>
class atomic_ref {
  public:
    explicit atomic_ref(T& object) noexcept : object_(&object) {}
    T load(memory_order order = memory_order_seq_cst) const noexcept {
        return __atomic_load_n(object_, built_in(order));
    }
    void store(T value, memory_order order = memory_order_seq_cst) const noexcept {
        __atomic_store_n(object_, value, built_in(order));
    }

  private:
    static constexpr int built_in(memory_order order) noexcept {
        switch (order) {
        case memory_order_relaxed:
            return __ATOMIC_RELAXED;
        case memory_order_consume:
            return __ATOMIC_CONSUME;
        case memory_order_acquire:
            return __ATOMIC_ACQUIRE;
        case memory_order_release:
            return __ATOMIC_RELEASE;
        case memory_order_acq_rel:
            return __ATOMIC_ACQ_REL;
        default:
            return __ATOMIC_SEQ_CST;
        }
    }
    T* object_;
};

} // namespace std
#endif
