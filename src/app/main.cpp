// Entry point; the drivers land with the app loop.
#include <cstring>
#include <span>

#include "app/SimCommand.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "sim") == 0) return SimCommand::Run(std::span<char*>(argv + 2, argv + argc));
    return 0;
}
