// The yardstick for bench_headless_start: the smallest C++ program worth the
// name, which starts the C++ runtime and its streams and exits.
#include <iostream>

int main() { std::cout << std::flush; }
