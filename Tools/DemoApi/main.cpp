#include <cstdio>

int main() {
    std::fprintf(stderr, "The demo web API is not built yet.\n");
    return 1;
}
