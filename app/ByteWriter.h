#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Appends little-endian fields to a byte vector it borrows, and rewrites fields already written:
// a length is often known only once what it measures has been written after it.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    std::size_t size() const { return out_.size(); }

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            out_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void bytes(std::span<const std::uint8_t> b) {
        const std::size_t at = out_.size();
        out_.resize(at + b.size());
        std::copy(b.begin(), b.end(), out_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void text(std::string_view s) { bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}); }
    // Zero bytes up to the given size; nothing when the bytes already reach it.
    void zerosTo(std::size_t size) {
        if (size > out_.size()) out_.resize(size, 0);
    }

    // Rewrites bytes already written. Rewriting past them is a fault of the caller, not of the data.
    void u8At(std::size_t at, std::uint8_t v) { *field(at, 1) = v; }
    void u32At(std::size_t at, std::uint32_t v) {
        std::uint8_t* b = field(at, 4);
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    }

private:
    std::uint8_t* field(std::size_t at, std::size_t count) {
        if (at > out_.size() || out_.size() - at < count)
            throw std::out_of_range("rewriting " + std::to_string(count) + " bytes at " + std::to_string(at) +
                                    " of " + std::to_string(out_.size()) + " written");
        return out_.data() + at;
    }

    std::vector<std::uint8_t>& out_;
};

} // namespace app
