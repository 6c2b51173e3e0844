/*
 * Fills secret_code through the shared prompt loop, accepting characters other than letters.
 */
#include "code_entry.h"

#include "character_answers.h"
#include "code_game_state.h"

bool enter_secret_code() {
    return read_character_answers("taper le %ie code: ", secret_code);
}
