#pragma once
// Runs a shell command to its end, as a player's shell or a script would, and keeps what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace tests::support {

struct ProcessRun {
    int status = -1;    // the exit status; -1 when the command did not exit by itself (or could not start)
    std::string output; // stdout, and stderr when the command sends it there ("2>&1")
};

inline ProcessRun RunCommand(const std::string& command) {
    ProcessRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.output.append(buf.data(), n);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace tests::support
