#include "modes.h"

int run_engine_mode(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "sorvane-ai: the engine mode is not available yet\n";
    return 2;
}
