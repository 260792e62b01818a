// `watersort-levels` run in-process, as the command line would: exit status, standard output and
// standard error.
#pragma once

#include <string>
#include <vector>

namespace tools::testing {

int runLevelsTool(std::vector<std::string> args, std::string& out, std::string& err);

}  // namespace tools::testing
