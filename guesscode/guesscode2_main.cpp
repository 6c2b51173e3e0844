// guesscode2: the player guesses a code of letters drawn at random.
#include "attempt_loop.h"
#include "code_drawing.h"
#include "code_length_prompt.h"

int main() {
    if (!read_code_length()) {
        return 1;
    }
    draw_secret_code();
    return play_until_found() ? 0 : 1;
}
