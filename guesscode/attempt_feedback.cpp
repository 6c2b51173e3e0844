#include "attempt_feedback.h"

#include "code_game_state.h"

#include <cstdio>

void write_feedback() {
    for (int position = 1; position <= code_length; ++position) {
        const char attempted = guess[position - 1];
        if (attempted == secret_code[position - 1]) {
            std::printf("la solution %i est juste\n", position);
            continue;
        }
        // One line for every place of the code that holds the character,
        // places already guessed right included.
        for (int place = 1; place <= code_length; ++place) {
            if (secret_code[place - 1] == attempted) {
                std::printf("la solution %i n'est pas placee au bon endroit\n", position);
            }
        }
    }
}

bool code_found() {
    for (int position = 1; position <= code_length; ++position) {
        if (guess[position - 1] != secret_code[position - 1]) {
            return false;
        }
    }
    return true;
}
