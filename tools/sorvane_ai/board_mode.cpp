#include "modes.h"

int run_board_mode(const std::vector<std::string>&, bool, std::ostream&, std::ostream& err) {
    err << "sorvane-ai: the board mode is not available yet\n";
    return 2;
}
