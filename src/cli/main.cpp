#include "cli/cli_app.h"
#include "cli/cli_words.h"

#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// As coreutils do: output that did not reach its file (a full disk, a closed stdout)
// fails the command, however it went otherwise.
int CheckStandardOutput(int status) {
    std::cout.flush();
    int error = std::cout ? 0 : (errno != 0 ? errno : EIO);
    if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF) {
        error = errno;
    }
    if (error == 0) {
        return status;
    }
    std::cerr << "calvaro-profile: "
              << cli_words::Text(CliMessage::WriteError,
                                 {std::error_code(error, std::generic_category()).message()})
              << '\n';
    return status >= kExitSignalBase ? status : kExitFailed;
}

} // namespace

int main(int argc, char** argv) {
    // check prints a line per file; unsynchronised streams keep that cheap.
    std::ios::sync_with_stdio(false);
    // Past a file size limit a write fails with EFBIG, which a save reports, instead of
    // the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    errno = 0;
    return CheckStandardOutput(RunCli(args, {std::cin, std::cout, std::cerr}));
}
