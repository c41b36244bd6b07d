#include "LayoutReader.h"

#include "Bitmap.h"
#include "LayoutFormat.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace app {
namespace {

using namespace layout;

std::string hex(std::uint32_t v, int digits = 2) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// One pass over the stream through a bounds-checked cursor. The first failure is kept and every
// step after it returns false, so nothing is built from half a stream.
class Reader {
  public:
    Reader(std::span<const std::uint8_t> stream, PictureFiles files) : s_(stream), files_(files) {}

    std::expected<WindowDescription, LayoutError> read() {
        try {
            WindowDescription d;
            if (readStream(d)) return d;
            return std::unexpected(std::move(*error_));
        } catch (const std::bad_alloc&) {
            // Whatever was read so far is gone with the unwinding; say where memory ran out.
            return std::unexpected(LayoutError{LayoutError::Source::stream, pos_, "out of memory reading the stream"});
        }
    }

  private:
    std::span<const std::uint8_t> s_;
    PictureFiles files_;
    std::size_t pos_ = 0;
    unsigned controls_ = 0; // control records read so far; the next one's id is controls_ + 1
    std::optional<LayoutError> error_;

    bool fail(std::size_t at, std::string what) {
        error_ = LayoutError{LayoutError::Source::stream, at, std::move(what)};
        return false;
    }
    bool need(std::size_t n, const std::string& what) {
        if (s_.size() - pos_ >= n) return true;
        return fail(s_.size(), "stream ends inside " + what);
    }
    std::uint8_t u8() { return s_[pos_++]; }
    std::uint16_t u16() {
        const auto v = static_cast<std::uint16_t>(s_[pos_] | s_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    std::uint32_t u32() {
        const std::uint32_t v =
            static_cast<std::uint32_t>(s_[pos_]) | static_cast<std::uint32_t>(s_[pos_ + 1]) << 8 |
            static_cast<std::uint32_t>(s_[pos_ + 2]) << 16 | static_cast<std::uint32_t>(s_[pos_ + 3]) << 24;
        pos_ += 4;
        return v;
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    template <std::size_t N> std::array<std::uint8_t, N> bytes() {
        std::array<std::uint8_t, N> a{};
        for (auto& b : a)
            b = u8();
        return a;
    }

    bool readStream(WindowDescription& d) {
        if (!need(kHeaderSize, "the header")) return false;
        if (s_[0] != 0xFF || s_[1] != 0xCC)
            return fail(0, "marker " + hex(s_[0]) + " " + hex(s_[1]) + ", expected FF CC");
        pos_ = header::format;
        d.format = u16();
        if (d.format != kFormat)
            return fail(header::format, "format field " + hex(d.format, 4) + ", expected 0x0031");
        const std::uint8_t count = u8();
        d.typeId = bytes<16>();
        d.interfaceId = bytes<16>();
        d.kindId = bytes<16>();
        pos_ = kHeaderSize; // the zero bytes mean nothing to a reader

        if (!need(4, "the window total size")) return false;
        const std::uint32_t total = u32();
        if (total != s_.size() - kHeaderSize)
            return fail(kHeaderSize, "window total size " + std::to_string(total) + " disagrees with the " +
                                         std::to_string(s_.size() - kHeaderSize) +
                                         " bytes from it to the end");

        if (!readRecord(d.window, true)) return false;
        if (!need(1, "the marker after the window's record")) return false;
        if (s_[pos_] == marker::firstChild) {
            if (!readChildList(d.window)) return false;
            if (!need(1, "the end-of-window marker")) return false;
            if (s_[pos_] != marker::endOfWindow)
                return fail(pos_, "found " + hex(s_[pos_]) + " where 04 (end of window) belongs");
        } else if (s_[pos_] != marker::endOfWindow) {
            return fail(pos_,
                        "found " + hex(s_[pos_]) + " where 01 (first child) or 04 (end of window) belongs");
        }
        ++pos_;
        if (pos_ != s_.size())
            return fail(pos_, std::to_string(s_.size() - pos_) + " bytes after the end-of-window marker");
        if (controls_ != count)
            return fail(header::controlCount, "control count " + std::to_string(count) +
                                                  " disagrees with the " + std::to_string(controls_) +
                                                  " control records");
        return true;
    }

    // At the 01 that opens parent's list. Recursion is bounded: every level reads a record first,
    // and there are at most 255 of them.
    bool readChildList(Record& parent) {
        ++pos_;
        for (;;) {
            Record child;
            if (!readRecord(child, false)) return false;
            if (!need(1, "the child list of " + quoted(parent.name))) return false;
            if (s_[pos_] == marker::firstChild && !readChildList(child)) return false;
            parent.children.push_back(std::move(child));
            if (!need(1, "the child list of " + quoted(parent.name))) return false;
            const std::size_t at = pos_;
            const std::uint8_t m = u8();
            if (m == marker::endOfChildren) return true;
            if (m != marker::nextSibling)
                return fail(at, "found " + hex(m) + " where 03 (next sibling) or 02 (end of children of " +
                                    quoted(parent.name) + ") belongs");
        }
    }

    bool readRecord(Record& r, bool isWindow) {
        const std::size_t start = pos_;
        const std::string where =
            isWindow ? "the window's record" : "control record " + std::to_string(controls_ + 1);
        if (!isWindow && controls_ == kMaxControls)
            return fail(start, "more than " + std::to_string(kMaxControls) + " control records");
        if (!need(5, where)) return false;
        const std::uint32_t size = u32();
        const std::size_t idAt = pos_;
        r.id = u8();
        const unsigned expectedId = isWindow ? 0 : controls_ + 1;
        if (r.id != expectedId)
            return fail(idAt,
                        "control id " + std::to_string(r.id) + ", expected " + std::to_string(expectedId));
        if (!readString(r.name, "the name in " + where)) return false;
        const std::string named = quoted(r.name);
        if (!need(1, "the record of " + named)) return false;
        const std::size_t kindAt = pos_;
        const std::uint8_t kind = u8();
        if (!isKnownKind(kind))
            return fail(kindAt, "kind " + hex(kind) + " of " + named + " is not a kind of control");
        r.kind = static_cast<Kind>(kind);
        if (isWindow != (r.kind == Kind::window))
            return fail(kindAt, isWindow ? "the window's record has kind " + hex(kind) + ", expected 0x0D"
                                         : "control " + named + " has the window's kind 0x0D");

        std::optional<std::uint8_t> previous;
        for (;;) {
            if (!need(1, "the properties of " + named)) return false;
            const std::size_t opAt = pos_;
            const std::uint8_t op = u8();
            if (op == marker::endOfProperties) break;
            if (previous && op <= *previous)
                return fail(opAt, "opcode " + hex(op) + " of " + named + " follows " + hex(*previous) +
                                      ": opcodes must ascend, none twice");
            const std::optional<Encoding> enc = encodingOf(r.kind, op);
            if (!enc)
                return fail(opAt,
                            "opcode " + hex(op) + " is not listed for " + kindName(r.kind) + " " + named);
            Property p{op, {}};
            if (!readValue(*enc, p.value, "the value of opcode " + hex(op) + " of " + named)) return false;
            r.properties.push_back(std::move(p));
            previous = op;
        }
        if (pos_ - start != size)
            return fail(start, "record size " + std::to_string(size) + " of " + named +
                                   " disagrees with its " + std::to_string(pos_ - start) + " bytes");
        if (!isWindow) ++controls_;
        return true;
    }

    bool readString(std::string& out, const std::string& what) {
        if (!need(2, what)) return false;
        const std::uint16_t n = u16();
        if (!need(std::size_t{n} + 1, what)) return false;
        out.assign(reinterpret_cast<const char*>(s_.data() + pos_), n);
        pos_ += n;
        if (s_[pos_] != 0)
            return fail(pos_, "found " + hex(s_[pos_]) + " where the zero byte ending " + what + " belongs");
        ++pos_;
        return true;
    }

    bool readValue(Encoding e, Value& v, const std::string& what) {
        switch (e) {
        case Encoding::byte8:
            if (!need(1, what)) return false;
            v = u8();
            return true;
        case Encoding::boolean: {
            if (!need(1, what)) return false;
            const std::size_t at = pos_;
            const std::uint8_t b = u8();
            if (b != 0x00 && b != 0xFF)
                return fail(at, "boolean " + hex(b) + " in " + what + " is neither 00 nor FF");
            v = b == 0xFF;
            return true;
        }
        case Encoding::int16:
            if (!need(2, what)) return false;
            v = i16();
            return true;
        case Encoding::int32:
            if (!need(4, what)) return false;
            v = i32();
            return true;
        case Encoding::colour:
            if (!need(4, what)) return false;
            v = Colour{u32()};
            return true;
        case Encoding::string: {
            std::string s;
            if (!readString(s, what)) return false;
            v = std::move(s);
            return true;
        }
        case Encoding::controlRect: {
            if (!need(8, what)) return false;
            ControlRect r;
            r.left = i16();
            r.top = i16();
            r.width = i16();
            r.height = i16();
            v = r;
            return true;
        }
        case Encoding::clientRect: {
            if (!need(16, what)) return false;
            ClientRect r;
            r.left = i32();
            r.top = i32();
            r.width = i32();
            r.height = i32();
            v = r;
            return true;
        }
        case Encoding::picture:
            return readPicture(v, what);
        case Encoding::font:
            return readFont(v, what);
        case Encoding::fourBytes:
            if (!need(4, what)) return false;
            v = bytes<4>();
            return true;
        }
        return fail(pos_, "unknown encoding"); // unreachable: every encoding is handled above
    }

    bool readPicture(Value& v, const std::string& what) {
        if (!need(4, what)) return false;
        const std::size_t nAt = pos_;
        const std::uint32_t n = u32();
        if (n < kPictureFraming)
            return fail(nAt, "picture length " + std::to_string(n) + " in " + what +
                                 " is shorter than its 8-byte framing");
        if (!need(n, what)) return false;
        if (s_[pos_] != kPictureTag[0] || s_[pos_ + 1] != kPictureTag[1] || s_[pos_ + 2] != kPictureTag[2] ||
            s_[pos_ + 3] != kPictureTag[3])
            return fail(pos_, "picture tag in " + what + " is not 6C 74 00 00");
        pos_ += 4;
        const std::size_t mAt = pos_;
        const std::uint32_t m = u32();
        if (m != n - kPictureFraming)
            return fail(mAt, "bitmap length " + std::to_string(m) + " in " + what +
                                 " disagrees with the picture length " + std::to_string(n) + " less 8");
        const std::span<const std::uint8_t> file = s_.subspan(pos_, m);
        if (m >= 6) {
            const std::uint32_t fileSize =
                static_cast<std::uint32_t>(file[2]) | static_cast<std::uint32_t>(file[3]) << 8 |
                static_cast<std::uint32_t>(file[4]) << 16 | static_cast<std::uint32_t>(file[5]) << 24;
            if (fileSize != m)
                return fail(pos_ + 2, "bitmap file size " + std::to_string(fileSize) + " in " + what +
                                          " disagrees with the bitmap length " + std::to_string(m));
        }
        auto decoded = decodeBitmap(file);
        if (!decoded) return fail(pos_, "bitmap in " + what + " does not decode: " + decoded.error());
        PictureValue p;
        if (files_ == PictureFiles::keep) p.file.assign(file.begin(), file.end());
        p.picture = std::make_shared<const Picture>(std::move(*decoded));
        v = std::move(p);
        pos_ += m;
        return true;
    }

    bool readFont(Value& v, const std::string& what) {
        if (!need(kFontFixedBytes, what)) return false;
        const std::size_t at = pos_;
        FontValue f;
        f.version = u8();
        if (f.version != kFontVersion)
            return fail(at, "font version " + std::to_string(f.version) + " in " + what + ", expected 1");
        f.charset = u16();
        f.style = u8();
        f.weight = u16();
        f.size = u32();
        if (f.size > kMaxFontSize)
            return fail(at + kFontSizeAt, "font size " + std::to_string(f.size) + " in " + what +
                                              " is larger than any label can show (at most " +
                                              std::to_string(kMaxFontSize) + " ten-thousandths of a point)");
        const std::uint8_t k = u8();
        if (!need(k, what)) return false;
        f.face.assign(reinterpret_cast<const char*>(s_.data() + pos_), k);
        pos_ += k;
        v = std::move(f);
        return true;
    }
};

} // namespace

std::string LayoutError::message() const {
    const char* in = source == Source::stream ? "stored layout" : "window table entry";
    return std::string(in) + ", byte " + std::to_string(offset) + ": " + what;
}

std::expected<layout::WindowDescription, LayoutError> readLayout(std::span<const std::uint8_t> stream,
                                                                 PictureFiles files) {
    return Reader(stream, files).read();
}

} // namespace app
