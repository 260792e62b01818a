// The subcommands of watersort-levels: each registers a name, a one-line summary, its --help
// text and a run function; main() dispatches on the first argument.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tools {

struct Command {
    std::string name;
    std::string summary;
    std::string help;  // shown by `watersort-levels NAME --help`
    // Arguments after the subcommand's name. The exit status: 0 done, 1 a check failed,
    // 2 bad usage or unreadable input.
    std::function<int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)> run;
};

// Every subcommand, in the order --help lists them.
const std::vector<Command>& commands();

// The whole command line: dispatch, --help, unknown subcommands.
int run(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace tools
