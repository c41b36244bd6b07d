/*
 * Sends descriptor 2 into an anonymous memory file while the object lives: the constructor sets
 * the real descriptor aside, take() restores it and reads the file back, and the destructor takes
 * and prints whatever is left.
 */
#include "StderrCapture.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

namespace app {

StderrCapture::StderrCapture() {
    // Text already buffered in stdio goes to the real stream before the switch.
    std::fflush(stderr);
    buffer_ = ::memfd_create("stderr", MFD_CLOEXEC);
    if (buffer_ < 0) return;
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0 || ::dup2(buffer_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(buffer_);
        buffer_ = saved_ = -1;
    }
}

StderrCapture::~StderrCapture() {
    try {
        const std::string said = take();
        std::fputs(said.c_str(), stderr);
    } catch (...) {
        // Out of memory for the text: standard error is back, the text is lost.
    }
}

int StderrCapture::original() const {
    return saved_ >= 0 ? saved_ : STDERR_FILENO;
}

std::string StderrCapture::take() {
    if (buffer_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    // With buffer_ cleared first, a later take() from the destructor returns nothing, so the text
    // is never printed twice.
    const int buffer = std::exchange(buffer_, -1);
    std::string said;
    try {
        char chunk[4096];
        for (off_t at = 0;;) {
            // pread from offset 0 reads what was written regardless of where the writes left the
            // file position.
            const ssize_t n = ::pread(buffer, chunk, sizeof chunk, at);
            if (n <= 0) break;
            said.append(chunk, static_cast<std::size_t>(n));
            at += n;
        }
    } catch (...) {
        ::close(buffer);
        throw;
    }
    ::close(buffer);
    return said;
}

} // namespace app
