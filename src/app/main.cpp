#include <cstdio>

int main() {
    std::fprintf(stderr, "orbyx: the simulator windows are not built yet.\n");
    return 0;
}
