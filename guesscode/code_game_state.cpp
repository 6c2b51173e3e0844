/*
 * Defines the shared game state; a full-length code leaves no room for a terminator.
 */
#include "code_game_state.h"

int code_length = 0;
char secret_code[max_code_length] = {};
char guess[max_code_length] = {};
