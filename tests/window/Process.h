#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// A child process with its standard error captured; killed if still running when destroyed.
class Process {
public:
    // env: extra or replaced variables "NAME=value"; unsetEnv: variables to remove.
    Process(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
            const std::vector<std::string>& unsetEnv = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The wait status once it ended within the timeout; nullopt if it is still running.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    bool running();
    // What it wrote to standard error so far (all of it, once it has ended).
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

} // namespace testing_support
