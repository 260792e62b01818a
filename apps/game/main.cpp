// watersort: the game. The command line goes to the front-end, which runs everything.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "frontend/app/game_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    // The environment reaches the parser as a lookup function. An unset variable comes back as
    // nullopt, so it stays distinct from one set to an empty string.
    const auto options = frontend::parseOptions(
        args,
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value ? std::optional<std::string>(value) : std::nullopt;
        },
        error);
    // Empty options end the run before the game starts, with the reason on stderr.
    if (!options) {
        std::cerr << "watersort: " << error << "\n\n" << frontend::usageText();
        return frontend::kExitUsage;
    }
    return frontend::runGame(*options, std::cin, std::cout, std::cerr);
}
