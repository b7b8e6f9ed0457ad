#pragma once
// Runs a piece of a test where file permissions apply. An ordinary user is refused a file it
// may not read; root is not (CI runs as root), so for root the piece runs in a child process
// that first gives up the capabilities that let it read, write and search anything.

#include <functional>
#include <optional>
#include <string>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

/// What `body` returned, or nothing when the child could not be set up or did not finish.
inline std::optional<std::string> WithFilePermissions(const std::function<std::string()>& body) {
    if (geteuid() != 0) return body();
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        const unsigned drop = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
        if (syscall(SYS_capget, &header, data) != 0) _exit(2);
        data[0].effective &= ~drop; // the first word holds capabilities 0 to 31
        data[0].permitted &= ~drop;
        data[0].inheritable &= ~drop;
        if (syscall(SYS_capset, &header, data) != 0) _exit(3);
        const std::string out = body();
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(4);
            done += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace testsupport
