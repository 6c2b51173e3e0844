#pragma once
// The solver reads and writes its table's words through std::atomic_ref, which the C++ library of Debian 12's
// emscripten (libc++ 14) does not have yet. Included first in the benchmark's emscripten build only, it gives
// the two calls the solver makes, on the compiler's own atomic built-ins, when the library lacks them; with a
// library that has std::atomic_ref it adds nothing.
#include <atomic>

#if !defined(__cpp_lib_atomic_ref)
namespace std {

template <class T>
class atomic_ref {
  public:
    explicit atomic_ref(T& object) : object_(&object) {}
    T load(memory_order order = memory_order_seq_cst) const {
        return __atomic_load_n(object_, static_cast<int>(order));
    }
    void store(T value, memory_order order = memory_order_seq_cst) const {
        __atomic_store_n(object_, value, static_cast<int>(order));
    }

  private:
    T* object_;
};

} // namespace std
#endif
