#include "CommandOutput.h"

#include <cstdio>
#include <sys/wait.h>

namespace testing_support {
namespace {

// Single quotes keep every character but the quote itself, which is closed, escaped and reopened.
std::string quoted(const std::string& word) {
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

CommandOutput runCommand(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& word : argv)
        line += quoted(word) + " ";
    line += "2>&1";
    CommandOutput output;
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != -1 && WIFEXITED(status)) output.exitCode = WEXITSTATUS(status);
    return output;
}

} // namespace testing_support
