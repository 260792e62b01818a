// The list of subcommand makers; each subcommand lives in its own file and is added here.
#pragma once

#include <vector>

#include "tools/command.h"

namespace tools {

using CommandMaker = Command (*)();

Command solveCommand();
Command buildCommand();
Command verifyCommand();
Command generateCommand();
Command estimateCommand();
Command checkCommand();
Command listCommand();
Command playtestCommand();

inline std::vector<CommandMaker> allCommandMakers() {
    return {generateCommand, estimateCommand, checkCommand, listCommand, solveCommand, buildCommand, verifyCommand,
            playtestCommand};
}

}  // namespace tools
