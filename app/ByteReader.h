#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace app {

// Reads little-endian fields from a run of bytes, front to back. Every read is checked against the
// end: one that does not fit reads nothing, yields zero (or no bytes), moves the reader to the end
// and marks it overrun for good. So a caller may read a whole header and test once; a caller that
// must say what was cut asks has() first.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t from = 0) : bytes_(bytes) {
        seek(from);
    }

    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return at_; }
    std::size_t remaining() const { return bytes_.size() - at_; }
    bool has(std::size_t count) const { return remaining() >= count; }
    bool overrun() const { return overrun_; }

    void seek(std::size_t to) {
        if (to <= bytes_.size())
            at_ = to;
        else
            runOut();
    }
    void skip(std::size_t count) { take(count); }

    // The next byte, left to be read again.
    std::uint8_t peek() {
        if (has(1)) return bytes_[at_];
        runOut();
        return 0;
    }
    std::uint8_t u8() {
        const std::uint8_t* b = take(1);
        return b ? b[0] : 0;
    }
    std::uint16_t u16() {
        const std::uint8_t* b = take(2);
        return b ? static_cast<std::uint16_t>(b[0] | b[1] << 8) : 0;
    }
    std::uint32_t u32() {
        const std::uint8_t* b = take(4);
        return b ? static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                       static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24
                 : 0;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    template <std::size_t N> std::array<std::uint8_t, N> array() {
        std::array<std::uint8_t, N> a{};
        if (const std::uint8_t* b = take(N))
            for (std::size_t i = 0; i < N; ++i)
                a[i] = b[i];
        return a;
    }
    // The next count bytes as they lie, or none when fewer are left.
    std::span<const std::uint8_t> bytes(std::size_t count) {
        const std::uint8_t* b = take(count);
        return b ? std::span<const std::uint8_t>(b, count) : std::span<const std::uint8_t>{};
    }
    std::string_view text(std::size_t count) {
        const std::span<const std::uint8_t> b = bytes(count);
        return {reinterpret_cast<const char*>(b.data()), b.size()};
    }

private:
    const std::uint8_t* take(std::size_t count) {
        if (!has(count)) {
            runOut();
            return nullptr;
        }
        const std::uint8_t* b = bytes_.data() + at_;
        at_ += count;
        return b;
    }
    void runOut() {
        at_ = bytes_.size();
        overrun_ = true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool overrun_ = false;
};

} // namespace app
