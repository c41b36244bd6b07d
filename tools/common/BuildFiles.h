#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

// Whole files for the build steps. Each throws std::runtime_error naming the file.
namespace build_files {

std::vector<std::uint8_t> readFile(const std::filesystem::path& file);
// Replaces the file's contents with the bytes.
void writeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

} // namespace build_files
