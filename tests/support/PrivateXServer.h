#pragma once

#include "Process.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// An Xvfb of one test's own, on a display number that the server picks itself, so that it never
// meets another test's server. Stopped (and its socket removed) when the object goes.
class PrivateXServer {
public:
    // extraArguments: more Xvfb options, e.g. {"-auth", file}.
    explicit PrivateXServer(const std::vector<std::string>& extraArguments = {});
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not start; why is in startError().
    const std::string& display() const { return display_; }
    const std::string& startError() const { return startError_; }

private:
    std::unique_ptr<Process> server_;
    std::string display_;
    std::string startError_;
};

// A display number at which no X server listens on this machine (no socket file, no abstract
// socket, no lock file), chosen far above those that servers pick for themselves.
int unusedDisplayNumber();

// Writes an authority file holding one MIT-MAGIC-COOKIE-1 for every display: what a server's
// -auth file and a client's XAUTHORITY hold. An empty cookie writes an empty file.
void writeAuthority(const std::filesystem::path& file, const std::vector<unsigned char>& cookie);

} // namespace testing_support
