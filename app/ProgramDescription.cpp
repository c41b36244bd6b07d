/*
 * Finds one window's layout stream through the program's window table and reads it. readWindow
 * checks the index, that the whole table lies within data, the entry's size field, and that the
 * stream the entry locates lies within data, all as integer arithmetic before any stream byte is
 * touched. It then hands the stream to readLayout and checks the type identifier that was read
 * against the entry's.
 */
#include "ProgramDescription.h"

#include "ByteReader.h"
#include "LayoutFormat.h"

#include <algorithm>
#include <span>
#include <string>

namespace app {
namespace {

std::unexpected<LayoutError> entryError(std::size_t at, std::string what) {
    return std::unexpected(LayoutError{LayoutError::Source::windowTable, at, std::move(what)});
}

} // namespace

std::expected<layout::WindowDescription, LayoutError> readWindow(const ProgramDescription& program,
                                                                 std::size_t index, PictureFiles files) {
    if (program.windowTable == nullptr || index >= program.windowCount)
        return entryError(0, "no window " + std::to_string(index) + " among the program's " +
                                 std::to_string(program.windowCount));
    // Positions are compared as numbers, never formed as pointers, until they are known to lie
    // inside the program's data: a damaged entry must not send the reader anywhere else.
    const auto dataStart = reinterpret_cast<std::uintptr_t>(program.data.data());
    const auto tableStart = reinterpret_cast<std::uintptr_t>(program.windowTable);
    // The second test runs first so that the subtraction in the third cannot wrap, and dividing
    // the remaining bytes avoids multiplying the count: with 1000 bytes of data and the table at
    // 840, the 160 bytes left hold 2 entries, so a count of 3 fails.
    if (tableStart < dataStart || tableStart - dataStart > program.data.size() ||
        (program.data.size() - (tableStart - dataStart)) / kWindowTableEntrySize < program.windowCount)
        return entryError(0, "the window table lies outside the program's data");
    const WindowTableEntry& entry = program.windowTable[index];
    if (const std::uint32_t size = ByteReader(entry, window_entry::size).u32(); size != kWindowTableEntrySize)
        return entryError(window_entry::size, "entry size " + std::to_string(size) + ", expected " +
                                                  std::to_string(kWindowTableEntrySize));

    const std::int32_t offset = ByteReader(entry, window_entry::streamAddress).i32();
    const std::uint32_t length = ByteReader(entry, window_entry::streamLength).u32();
    // Signed 64-bit, so a negative offset can place the stream before the entry without wrapping:
    // table at 840 and index 1 give 920, and offset −600 puts the stream at 320.
    const auto entryAt = static_cast<std::int64_t>(tableStart - dataStart + index * kWindowTableEntrySize);
    const std::int64_t streamAt = entryAt + offset;
    const auto dataSize = static_cast<std::int64_t>(program.data.size());
    if (streamAt < 0 || streamAt > dataSize || length > dataSize - streamAt)
        return entryError(window_entry::streamAddress, "a stream of " + std::to_string(length) +
                                                           " bytes at offset " + std::to_string(offset) +
                                                           " from the entry lies outside the program's " +
                                                           std::to_string(dataSize) + " bytes of data");
    auto description = readLayout(program.data.subspan(static_cast<std::size_t>(streamAt), length), files);
    if (!description) return description;

    const auto* entryType = entry.data() + window_entry::typeId;
    // Compared only after the stream has read cleanly; a mismatch is reported against the stream
    // header's type field.
    if (!std::equal(description->typeId.begin(), description->typeId.end(), entryType))
        return std::unexpected(
            LayoutError{LayoutError::Source::stream, layout::header::typeId,
                        "identifier of the window's type disagrees with the window table entry"});
    return description;
}

} // namespace app
