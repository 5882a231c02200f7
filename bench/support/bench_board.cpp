#include "bench/support/bench_board.h"

#include <stdexcept>

namespace bench {

std::string Program(const std::string& name) {
    return std::string(DOORKIT_BIN_DIR) + "/" + name;
}

std::string SamplesDir() {
    return std::string(DOORKIT_SOURCE_DIR) + "/samples";
}

const char* MenuPrompt(const std::string& door) {
    // As the bytes come: colour changes split "Selection" from the rest.
    if (door == "yl" || door == "ft") return "(Enter = Exit)";
    if (door == "kv") return "Your Choice [Enter = Quit] ( )?";
    throw std::invalid_argument("no door " + door);
}

}  // namespace bench
