// Runs a program and prints two figures in microseconds, counted from just before it starts:
// the time to its first painted window, as the program reports it on the descriptor named by
// CALVARO_FIRST_PAINT_FD, and the time to its exit.
//   first_paint_launcher PROGRAM [ARGUMENTS...]   prints   "FIRST_PAINT_US EXIT_US"
// The program's own output goes to /dev/null. Without a report the first figure is "-" and
// the launcher exits with 1.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The first line the program writes to the pipe; empty when it wrote none. Reading stops at
// the line's end: a helper the program started may hold the pipe open for longer.
std::string ReadLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') {
        line.push_back(c);
    }
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: first_paint_launcher PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        std::perror("first_paint_launcher: pipe");
        return 2;
    }
    ::setenv("CALVARO_FIRST_PAINT_FD", std::to_string(report[1]).c_str(), 1);

    const long long start = NowNs();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::fcntl(report[1], F_SETFD, 0); // the program's only inherited descriptor
        ::execv(argv[1], argv + 1);
        ::_exit(127);
    }
    ::close(report[1]);
    if (child < 0) {
        std::perror("first_paint_launcher: fork");
        return 2;
    }
    const std::string painted = ReadLine(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const long long exited = NowNs();

    const long long exitUs = (exited - start) / 1000;
    char* end = nullptr;
    const long long paintedNs = std::strtoll(painted.c_str(), &end, 10);
    if (painted.empty() || *end != '\0') {
        std::printf("- %lld\n", exitUs);
        return 1;
    }
    std::printf("%lld %lld\n", (paintedNs - start) / 1000, exitUs);
    return 0;
}
