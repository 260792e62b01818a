/*
 * Runs the tool's entry point on an argv built from the arguments and captures both output streams
 * as text.
 */
#include "support/levels_tool.h"

#include <sstream>

#include "tools/command.h"

namespace tools::testing {

int runLevelsTool(std::vector<std::string> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "watersort-levels");
    std::vector<char*> argv;
    // Pointers are taken after the insert, which would invalidate earlier ones.
    for (std::string& a : args) argv.push_back(a.data());
    std::ostringstream o, e;
    const int status = tools::run(static_cast<int>(argv.size()), argv.data(), o, e);
    out = o.str();
    err = e.str();
    return status;
}

}  // namespace tools::testing
