/*
 * Reads and writes whole files as raw bytes for the build tools, turning any failure into a
 * std::runtime_error that carries the file's path.
 */
#include "BuildFiles.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace build_files {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    // istreambuf_iterator takes every byte unformatted, whitespace and newlines included.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The state is checked after close, so an error while flushing buffered bytes is reported too.
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

} // namespace build_files
