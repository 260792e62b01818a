// watersort-levels: the authoring tools on the command line.
#include <iostream>

#include "tools/command.h"

int main(int argc, char** argv) { return tools::run(argc, argv, std::cout, std::cerr); }
