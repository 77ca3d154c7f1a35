#include <cstdio>

int main() {
    std::puts("cake game: front end not built yet");
    return 0;
}
