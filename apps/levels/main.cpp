// watersort-levels: the authoring tools on the command line.
#include <cstdio>

int main() {
    std::puts("watersort-levels: no tools yet.");
    return 0;
}
