/*
 * Starts a child with posix_spawnp, giving it this process's environment edited by env and
 * unsetEnv, and routes its standard error (and standard output when asked) into a close-on-exec
 * pipe whose read end is non-blocking. drain moves whatever is pending in that pipe into stderr_.
 * wait polls waitpid with WNOHANG every 5 ms and drains between polls, so the child is not left
 * blocked on a full pipe. status_ caches the first status seen, so later waits return at once and
 * the destructor kills only a child that was never reaped. runCommand combines these with a
 * one-minute limit.
 */
#include "Process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_support {

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::vector<std::string>& unsetEnv, Captured captured) {
    // Copies the inherited environment, dropping every variable named in unsetEnv or redefined in
    // env; e.g. env {"DISPLAY=:5"} drops the inherited DISPLAY, and the new one is appended after
    // the kept entries.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // An entry without '=' takes the whole string as its name, because find returns npos.
        const std::string name = entry.substr(0, entry.find('='));
        bool drop = false;
        for (const auto& u : unsetEnv)
            drop |= name == u;
        for (const auto& v : env)
            drop |= v.substr(0, v.find('=')) == name;
        if (!drop) environment.push_back(entry);
    }
    environment.insert(environment.end(), env.begin(), env.end());

    int fds[2];
    // O_CLOEXEC keeps both ends out of the child except where dup2 installs the write end as fd 2
    // (and 1), since dup2 targets do not inherit the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    if (captured == Captured::standardOutputToo) posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // Signals reach the child as if started from a terminal, whatever this process ignores.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args, envp;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int rc = posix_spawnp(&pid_, args[0], &actions, &attr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // With the parent's write end closed, only the child and its descendants can write, so reads
    // reach end of file once they close it.
    close(fds[1]);
    stderrFd_ = fds[0];
    // Non-blocking so drain stops when nothing is pending (read returns -1 with EAGAIN) instead of
    // waiting for more output.
    fcntl(stderrFd_, F_SETFL, O_NONBLOCK);
    // posix_spawnp reports failure through its return value, not errno, hence strerror(rc).
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
}

Process::~Process() {
    // Only a child whose status was never collected is killed and reaped; after wait has reaped
    // it, the pid is no longer this child's.
    if (!status_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (stderrFd_ >= 0) close(stderrFd_);
}

void Process::drain() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(stderrFd_, buffer, sizeof buffer);
        if (n <= 0) break;
        stderr_.append(buffer, static_cast<std::size_t>(n));
    }
}

// A zero timeout makes exactly one waitpid check.
std::optional<int> Process::wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!status_) {
        drain();
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
            break;
        }
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Picks up whatever the child wrote between the last drain and its exit.
    drain();
    return status_;
}

bool Process::running() {
    return !wait(std::chrono::milliseconds(0));
}

const std::string& Process::stderrText() {
    drain();
    return stderr_;
}

// e.g. a child that called exit(3) gives 3, and one killed by SIGKILL gives -1.
int exitCode(int waitStatus) {
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

CommandOutput runCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         const std::vector<std::string>& unsetEnv) {
    Process p(argv, env, unsetEnv, Process::Captured::standardOutputToo);
    const auto status = p.wait(std::chrono::minutes(1));
    // A command still running after a minute yields -1 and the text so far; p's destructor then
    // kills it.
    return {status ? exitCode(*status) : -1, p.stderrText()};
}

} // namespace testing_support
