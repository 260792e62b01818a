// Dispatch of watersort-levels' subcommands.
#include "tools/command.h"

#include <ostream>

#include "tools/commands.h"

namespace tools {

// The list is built on the first call and kept for the life of the program, so references to its
// entries stay valid. The order is the one in allCommandMakers.
const std::vector<Command>& commands() {
    static const std::vector<Command> all = [] {
        std::vector<Command> list;
        for (auto make : allCommandMakers()) list.push_back(make());
        return list;
    }();
    return all;
}

namespace {

void usage(std::ostream& out) {
    out << "watersort-levels: the level authoring tools.\n\nUsage: watersort-levels COMMAND [OPTIONS]\n\nCommands:\n";
    // Pads names to a column of ten: "build" gets five spaces, "generate" two. A name of ten
    // letters or more gets a single space, which also keeps the unsigned subtraction from
    // wrapping.
    for (const Command& c : commands()) out << "  " << c.name << std::string(c.name.size() < 10 ? 10 - c.name.size() : 1, ' ') << c.summary << "\n";
    out << "\nCommands that read the game's content (generate, estimate, check, build, verify) take --content DIR;\n"
           "without it: $WATERSORT_CONTENT_DIR, else share/watersort of the prefix this program is installed in,\n"
           "else the content folder of the source tree it was built from.\n";
    out << "\n`watersort-levels COMMAND --help` tells more about one command.\n";
}

}  // namespace

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help that was asked for goes to `out` with status 0; a bare call is a usage error, so the
    // same text goes to `err` with status 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        usage(args.empty() ? err : out);
        return args.empty() ? 2 : 0;
    }
    for (const Command& c : commands()) {
        if (c.name != args[0]) continue;
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // Help is looked for anywhere among the arguments before the command sees them, so `check
        // FILE --help` prints the text and reads no file. Commands therefore need no help handling
        // of their own.
        for (const std::string& a : rest)
            if (a == "--help" || a == "-h") {
                out << c.help;
                return 0;
            }
        return c.run(rest, out, err);
    }
    err << "watersort-levels: unknown command \"" << args[0] << "\"\n";
    usage(err);
    return 2;
}

}  // namespace tools
