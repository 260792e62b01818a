// The list of subcommand makers; each subcommand lives in its own file and is added here.
#pragma once

#include <vector>

#include "levels/cli/command.h"

namespace levels::cli {

using CommandMaker = Command (*)();

Command solveCommand();
Command buildCommand();
Command verifyCommand();

inline std::vector<CommandMaker> allCommandMakers() { return {buildCommand, verifyCommand, solveCommand}; }

}  // namespace levels::cli
