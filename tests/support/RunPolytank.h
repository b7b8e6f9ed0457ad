#pragma once
// Runs the built executable as a player's shell would and keeps what it printed, for tests of
// what only the whole program shows (exit statuses, reports, allocation counts).

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testsupport {

struct ProcessRun {
    int status = -1; // the exit status, or -1 when the program did not exit by itself
    std::string out; // what it printed (add "2>&1" or "2>/dev/null" to `args` to choose)
};

/// Runs a command line through the shell.
inline ProcessRun RunProgram(const std::string& command) {
    ProcessRun r;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p))
        r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// Runs `env POLYTANK_BINARY args` through the shell.
inline ProcessRun RunPolytank(const std::string& env, const std::string& args) {
    return RunProgram(env + " " + std::string(POLYTANK_BINARY) + " " + args);
}

} // namespace testsupport
