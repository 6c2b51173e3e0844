/*
 * Repeats the prompt until a usable length or the end of input comes.
 */
#include "code_length_prompt.h"

#include "code_game_state.h"
#include "console_input.h"
#include "console_output.h"

#include <cstdint>

bool read_code_length() {
    for (;;) {
        show_prompt("Mettez le nombre de caracteres  que vous voulez pour le code: ");
        std::int64_t answer = 0;
        switch (read_number(answer)) {
        case NumberReading::end_of_input:
            return false;
        case NumberReading::not_a_number:
            // The answer is no number at all: forget the rest of its line.
            if (!drop_line()) {
                return false;
            }
            break;
        case NumberReading::number:
            if (answer >= 1 && answer <= max_code_length) {
                code_length = static_cast<int>(answer);
                return true;
            }
            // An out-of-range number does not drop its line, so the next round reads on from
            // there: "12 5" is refused for 12, then accepted as 5.
            break;
        }
    }
}
