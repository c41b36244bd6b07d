/*
 * Gives each test a folder of its own under the gtest temporary folder, named with the process id
 * as a suffix, emptied when constructed and removed when destroyed. Small inline helpers read,
 * write and list files there.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// A folder of the test's own under the test temporary folder, removed with everything in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()))) {
        // Clears whatever an earlier run with the same name and pid left behind, then creates the
        // folder afresh.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, because the stream fails before the
    // first read.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // trunc makes a shorter write replace longer old contents completely.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The names of the entries in a folder, sorted; empty when it does not exist.
inline std::vector<std::string> entriesOf(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code constructor, a missing folder yields an end iterator, so the loop body
    // never runs.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

inline int lineCount(const std::string& text) {
    // Counts newline characters, so a last line without '\n' is not counted; e.g. "a\nb" gives 1.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace testing_support
