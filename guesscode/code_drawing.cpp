/*
 * Seeds once per code, then maps each number by remainder: 28 gives 'c'.
 */
#include "code_drawing.h"

#include "code_game_state.h"
#include "random.h"

void draw_secret_code() {
    seed_code_generator();
    for (int position = 1; position <= code_length; ++position) {
        secret_code[position - 1] = static_cast<char>('a' + random_number() % 26);
    }
}
