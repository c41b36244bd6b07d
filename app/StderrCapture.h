#pragma once

#include <string>

namespace app {

// Keeps what the process writes to standard error between construction and take() instead of
// showing it, for libraries that report on standard error what the program must say in its own
// words. Captures nothing (and loses nothing) when no buffer can be made.
class StderrCapture {
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts standard error back and returns what was written to it meanwhile.
    std::string take();
    // Where standard error really goes while it is captured.
    int original() const;

private:
    int buffer_ = -1; // an anonymous file: a pipe could fill up and block the writer
    int saved_ = -1;  // the real standard error
};

} // namespace app
