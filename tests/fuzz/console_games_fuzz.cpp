// The console code games on any typed input: the first byte picks the game
// (even: guesscode, the code typed; odd: guesscode2, the code drawn), the rest
// is what the players type. Every game ends, at the latest with the input.
#include "attempt_loop.h"
#include "code_drawing.h"
#include "code_entry.h"
#include "code_game_state.h"
#include "code_length_prompt.h"
#include "console_input.h"
#include "fuzz_check.h"
#include "random.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// The drawn code is the same on every run, so that a crash can be replayed.
void seed_code_generator() {
    random_seed(12345);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Prompts and feedback are of no interest here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::fputs("cannot silence standard output\n", stderr);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool typed_code = data[0] % 2 == 0;
    std::vector<std::uint8_t> typed(data + 1, data + size);
    typed.push_back(0); // fmemopen needs a buffer even for no input
    std::FILE* input = fmemopen(typed.data(), typed.size() - 1, "r");
    fuzz_check(input != nullptr, "cannot open the input");
    read_console_input_from(input);

    code_length = 0;
    if (read_code_length()) {
        fuzz_check(code_length >= 1 && code_length <= max_code_length, "code length out of range");
        const bool has_code = typed_code ? enter_secret_code() : (draw_secret_code(), true);
        if (has_code) {
            play_until_found();
        }
    }
    read_console_input_from(nullptr);
    std::fclose(input);
    return 0;
}
