#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// A child process with its standard error captured; killed if still running when destroyed.
// argv[0] is looked up on PATH unless it names a path.
class Process {
public:
    enum class Captured { standardError, standardOutputToo };

    // env: extra or replaced variables "NAME=value"; unsetEnv: variables to remove.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
            const std::vector<std::string>& unsetEnv = {}, Captured captured = Captured::standardError);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The wait status once it ended within the timeout; nullopt if it is still running.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    bool running();
    // What it wrote to standard error so far (all of it, once it has ended), and to standard
    // output where that is captured too.
    const std::string& stderrText();

private:
    void drain();

    pid_t pid_ = -1;
    int stderrFd_ = -1;
    std::optional<int> status_;
    std::string stderr_;
};

// Exit status of a finished process, or -1 if it was ended by a signal.
int exitCode(int waitStatus);

struct CommandOutput {
    int exitCode = -1; // -1 when it did not end in time or was ended by a signal
    std::string text;  // standard output and standard error together
};

// Runs a command to its end (or for a minute at the most) and collects all it wrote; env and
// unsetEnv as for Process.
CommandOutput runCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                         const std::vector<std::string>& unsetEnv = {});

} // namespace testing_support
