// Under AddressSanitizer a failed allocation gives a null pointer, as the
// standard allocator does, so that the engine's own report of it can be tested.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
