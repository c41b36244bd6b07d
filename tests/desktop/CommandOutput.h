#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct CommandOutput {
    int exitCode = -1; // -1 when it could not run or was ended by a signal
    std::string text;  // standard output and standard error together
};

// Runs argv[0] (looked up on PATH) with its arguments and waits for it to end.
CommandOutput runCommand(const std::vector<std::string>& argv);

} // namespace testing_support
