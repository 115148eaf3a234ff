#include "cli/cli_app.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // check prints a line per file; unsynchronised streams keep that cheap.
    std::ios::sync_with_stdio(false);
    // Past a file size limit a write fails with EFBIG, which a save reports, instead of
    // the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunCli(args, {std::cin, std::cout, std::cerr});
}
