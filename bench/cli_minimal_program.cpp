// The floor of resivo-cli's start-up: linked against the same libraries, it only prints a line
// as --version does.

#include <iostream>

int main() {
    std::cout << "resivo-cli 0.0.0\n";
    return 0;
}
