#include "ProgramDescription.h"

#include "LayoutFormat.h"

#include <algorithm>
#include <span>
#include <string>

namespace app {
namespace {

std::uint32_t get32(const WindowTableEntry& e, std::size_t at) {
    return static_cast<std::uint32_t>(e[at]) | static_cast<std::uint32_t>(e[at + 1]) << 8 |
           static_cast<std::uint32_t>(e[at + 2]) << 16 | static_cast<std::uint32_t>(e[at + 3]) << 24;
}

std::unexpected<LayoutError> entryError(std::size_t at, std::string what) {
    return std::unexpected(LayoutError{LayoutError::Source::windowTable, at, std::move(what)});
}

} // namespace

std::expected<layout::WindowDescription, LayoutError> readWindow(const ProgramDescription& program,
                                                                 std::size_t index, PictureFiles files) {
    if (program.windowTable == nullptr || index >= program.windowCount)
        return entryError(0, "no window " + std::to_string(index) + " among the program's " +
                                 std::to_string(program.windowCount));
    const WindowTableEntry& entry = program.windowTable[index];
    if (const std::uint32_t size = get32(entry, window_entry::size); size != kWindowTableEntrySize)
        return entryError(window_entry::size, "entry size " + std::to_string(size) + ", expected 80");

    // The table and the stream are constant data built together, so the offset and length are
    // trusted to stay inside the program's image; everything after this point is checked.
    const auto offset = static_cast<std::int32_t>(get32(entry, window_entry::streamAddress));
    const std::uint32_t length = get32(entry, window_entry::streamLength);
    const auto* first = reinterpret_cast<const std::uint8_t*>(&entry) + offset;
    auto description = readLayout(std::span<const std::uint8_t>(first, length), files);
    if (!description) return description;

    const auto* entryType = entry.data() + window_entry::typeId;
    if (!std::equal(description->typeId.begin(), description->typeId.end(), entryType))
        return std::unexpected(
            LayoutError{LayoutError::Source::stream, layout::header::typeId,
                        "identifier of the window's type disagrees with the window table entry"});
    return description;
}

} // namespace app
