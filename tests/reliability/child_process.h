/*
 * Locates the program binary and runs it as a child process, gathering how it ended. The child
 * redirects its standard streams and then execs, while the parent polls for its end against a
 * deadline. The error file is read back only after the child has been reaped.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace linefigs {

// The binary under test: LINEFIGS_BIN as CTest sets it, else the build's own.
inline std::string linefigsBinary() {
    const char* bin = std::getenv("LINEFIGS_BIN");
    return bin != nullptr && *bin != 0 ? bin : LINEFIGS_BINARY_DIR "/linefigs";
}

// How a child process ended.
struct ChildResult {
    int status = -1;  // the exit status, or 128 + signal
    bool timedOut = false;
    std::string standardError;
    long maxRssKb = 0;
    double seconds = 0;
};

// Runs argv[0] with the given arguments, standard input from /dev/null and
// standard error into `errorFile`; kills it after `timeout`.
inline ChildResult runChild(const std::vector<std::string>& argv, const std::string& errorFile,
                            std::chrono::seconds timeout = std::chrono::seconds(120)) {
    // These pointers borrow argv's strings, and building them before the fork keeps allocation out
    // of the child.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || err < 0 || out < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(args[0], args.data());
        // Reached only if execv fails: the caller sees status 127, and _exit skips the exit
        // handlers and stdio buffers copied from the parent.
        _exit(127);
    }

    ChildResult result;
    int status = 0;
    rusage usage{};
    while (true) {
        // WNOHANG makes wait4 return 0 while the child runs, so the deadline below gets checked
        // about every 5 ms.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - begin > timeout) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped, leaving no zombie and filling in status and
            // usage.
            wait4(pid, &status, 0, &usage);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // A child ended by SIGKILL, signal 9, gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Linux reports ru_maxrss in kilobytes.
    result.maxRssKb = usage.ru_maxrss;
    std::ifstream err(errorFile, std::ios::binary);
    std::ostringstream text;
    text << err.rdbuf();
    result.standardError = text.str();
    return result;
}

}  // namespace linefigs
