#pragma once

// Helpers for the stored layout tests: the built stream and pictures, and a walk over the
// stream's framing that follows its own bytes (record sizes and markers), not the reader.

#include "announce/EmbeddedProgram.h"
#include "app/ByteReader.h"
#include "app/ByteWriter.h"
#include "app/LayoutDescription.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace layout_test {

inline std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    app::ByteReader in(b, at);
    const std::uint32_t v = in.u32();
    if (in.overrun()) throw std::runtime_error("no 32-bit field at " + std::to_string(at));
    return v;
}
inline void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    app::ByteWriter(b).u32At(at, v);
}

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A built picture file by name.
inline std::vector<std::uint8_t> builtPicture(std::string_view name) {
    return readFile(std::filesystem::path(OSTREVEL_PICTURES_DIR) / (std::string(name) + ".bmp"));
}

// The embedded stream, located through the embedded window table entry.
inline std::span<const std::uint8_t> embeddedStream() {
    const app::WindowTableEntry& entry = announce::embeddedProgram().windowTable[0];
    const std::int32_t offset = app::ByteReader(entry, app::window_entry::streamAddress).i32();
    return {reinterpret_cast<const std::uint8_t*>(&entry) + offset,
            app::ByteReader(entry, app::window_entry::streamLength).u32()};
}

struct RecordAt {
    std::size_t offset;                // the record's first byte
    std::uint32_t size;                // its size field
    std::string name;                  // its name
    std::vector<std::uint8_t> markers; // the marker bytes just before it
};

struct Framing {
    std::vector<RecordAt> records; // the window's first, then the controls in stream order
    std::map<std::uint8_t, int> markerCounts;
    std::vector<std::uint8_t> trailingMarkers; // the markers after the last record
    std::size_t end = 0;                       // just after the last marker walked
};

// Jumps from record to record by their size fields, reading the marker bytes between them:
// 01 and 03 each open a record, 02 is followed by another marker, 04 ends the walk.
inline Framing walkFraming(std::span<const std::uint8_t> s) {
    Framing f;
    app::ByteReader in(s, 93);
    std::vector<std::uint8_t> markers;
    const auto check = [&] {
        if (in.overrun()) throw std::runtime_error("framing runs past the stream");
    };
    for (;;) {
        // Size, id, name length and name; then on to the record's end by its size.
        const std::size_t at = in.position();
        const std::uint32_t size = in.u32();
        in.skip(1);
        const std::string name(in.text(in.u16()));
        check();
        f.records.push_back({at, size, name, markers});
        markers.clear();
        in.seek(at + size);
        for (;;) {
            const std::size_t markerAt = in.position();
            const std::uint8_t m = in.u8();
            check();
            ++f.markerCounts[m];
            markers.push_back(m);
            if (m == 0x01 || m == 0x03 || m == 0x04) break;
            if (m != 0x02) throw std::runtime_error("no marker at " + std::to_string(markerAt));
        }
        if (markers.back() == 0x04) break;
    }
    f.trailingMarkers = markers;
    f.end = in.position();
    return f;
}

inline const RecordAt& recordNamed(const Framing& f, const std::string& name) {
    for (const RecordAt& r : f.records)
        if (r.name == name) return r;
    throw std::runtime_error("no record " + name);
}

} // namespace layout_test
