// run-measured: runs a command and writes to REPORT its CPU seconds in user and system mode and
// its peak resident memory in KiB, as "USER SYSTEM PEAK". /usr/bin/time prints the CPU seconds
// cut to hundredths, too coarse for saves of a few milliseconds; wait4 gives microseconds. The
// command's output passes through; the exit status is the command's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: run-measured REPORT COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("run-measured: fork");
        return 2;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("run-measured: exec");
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("run-measured: wait4");
        return 2;
    }
    std::FILE* report = std::fopen(argv[1], "w");
    if (report == nullptr ||
        std::fprintf(report, "%ld.%06ld %ld.%06ld %ld\n", static_cast<long>(usage.ru_utime.tv_sec),
                     static_cast<long>(usage.ru_utime.tv_usec),
                     static_cast<long>(usage.ru_stime.tv_sec),
                     static_cast<long>(usage.ru_stime.tv_usec), usage.ru_maxrss) < 0 ||
        std::fclose(report) != 0) {
        std::perror("run-measured: report");
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
