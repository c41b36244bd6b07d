#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fuzz_corpus {

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a fuzzer's check on every input saved in a corpus folder, each failure naming its file;
// returns how many inputs there were.
template <class Check> int replay(const std::filesystem::path& folder, Check check) {
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        const auto problem = check(readFile(entry.path()));
        EXPECT_FALSE(problem) << *problem;
        ++inputs;
    }
    return inputs;
}

} // namespace fuzz_corpus
