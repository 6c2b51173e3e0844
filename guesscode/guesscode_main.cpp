// guesscode: one player types a secret code, the other guesses it.
#include "attempt_loop.h"
#include "code_entry.h"
#include "code_length_prompt.h"
#include "screen_hiding.h"

int main() {
    if (!read_code_length() || !enter_secret_code()) {
        return 1;
    }
    hide_secret_code();
    return play_until_found() ? 0 : 1;
}
