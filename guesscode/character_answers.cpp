/*
 * Fills the secret code or an attempt, one prompt per character; the first drop consumes what the
 * length answer left on its line.
 */
#include "character_answers.h"

#include "code_game_state.h"
#include "console_input.h"
#include "console_output.h"

bool read_character_answers(const char* prompt_format, char* answers) {
    for (int position = 1; position <= code_length; ++position) {
        if (!drop_line()) {
            return false;
        }
        show_numbered_prompt(prompt_format, position);
        if (!read_character(answers[position - 1])) {
            return false;
        }
    }
    return true;
}
