// watersort: the game. For now it runs the engine headless and says so.
#include <cstdio>

int main() {
    std::puts("watersort: the board and the window arrive with the next builds; nothing to show yet.");
    return 0;
}
