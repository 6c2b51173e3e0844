/*
 * Runs rounds of reading, feedback and comparison without a limit; each round overwrites guess,
 * and only a match or the end of input leaves.
 */
#include "attempt_loop.h"

#include "attempt_feedback.h"
#include "character_answers.h"
#include "code_game_state.h"

#include <cstdio>

bool play_until_found() {
    for (;;) {
        if (!read_character_answers("taper la %ie solution: ", guess)) {
            return false;
        }
        write_feedback();
        if (code_found()) {
            std::fputs("Vous avez trouve la bonne reponse\n", stdout);
            return true;
        }
    }
}
