/*
 * Parses a stored window layout stream into a WindowDescription, checking each length, marker, id
 * and value as it goes and reporting the first mismatch as a LayoutError with its byte offset.
 * readLayout builds one Reader per stream. Reader::read runs readStream, which checks the fixed
 * header and the total size, then reads the window's record and, through readChildList, the tree
 * of control records beneath it. readValue decodes each record's properties by the encoding that
 * the record's kind lists for the opcode. Pictures are decoded into shared Picture objects, with
 * their file bytes kept or dropped as the caller asked; the small string helpers only format
 * messages.
 */
#include "LayoutReader.h"

#include "Bitmap.h"
#include "ByteReader.h"
#include "LayoutFormat.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <utility>

namespace app {
namespace {

using namespace layout;

// Formats v in upper-case hex with a 0x prefix, zero-padded to at least digits digits: hex(4) is
// "0x04" and hex(0x1A2, 4) is "0x01A2"; a wider value is printed in full.
std::string hex(std::uint32_t v, int digits = 2) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

// Wraps a control's name in double quotes for messages; quotes inside the name are left as they
// are.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// A byte as a message shows it among others: "FF".
std::string byteText(std::uint8_t b) {
    return hex(b).substr(2);
}

// Bytes as a message shows them: "FF CC".
template <std::size_t N> std::string spaced(const std::array<std::uint8_t, N>& bytes) {
    std::string out;
    for (std::uint8_t b : bytes)
        out += (out.empty() ? "" : " ") + byteText(b);
    return out;
}

// A marker as a message names it: "04 (end of window)".
std::string markerText(std::uint8_t m, const std::string& meaning) {
    return byteText(m) + " (" + meaning + ")";
}
std::string endOfWindow() {
    return markerText(marker::endOfWindow, "end of window");
}

// One pass over the stream through a bounds-checked reader. The first failure is kept and every
// step after it returns false, so nothing is built from half a stream. Each step asks need()
// before it reads, so a cut stream is reported with what it cut.
class Reader {
public:
    Reader(std::span<const std::uint8_t> stream, PictureFiles files) : in_(stream), files_(files) {}

    // Returns the description only when readStream accepted the whole stream; otherwise error_
    // holds what the stopping fail() recorded.
    std::expected<WindowDescription, LayoutError> read() {
        try {
            WindowDescription d;
            if (readStream(d)) return d;
            return std::unexpected(std::move(*error_));
        } catch (const std::bad_alloc&) {
            // Whatever was read so far is gone with the unwinding; say where memory ran out.
            return std::unexpected(
                LayoutError{LayoutError::Source::stream, in_.position(), "out of memory reading the stream"});
        }
    }

private:
    ByteReader in_;
    PictureFiles files_;
    unsigned controls_ = 0; // control records read so far; the next one's id is controls_ + 1
    // Set by fail(); read() dereferences it whenever readStream returns false, so every false path
    // must pass through fail().
    std::optional<LayoutError> error_;

    // Records the failure at byte offset at and returns false, so a step can end with return
    // fail(...).
    bool fail(std::size_t at, std::string what) {
        error_ = LayoutError{LayoutError::Source::stream, at, std::move(what)};
        return false;
    }
    // A cut stream is reported at in_.size(), the offset just past the last byte, since the
    // missing bytes have no offset of their own.
    bool need(std::size_t n, const std::string& what) {
        if (in_.has(n)) return true;
        return fail(in_.size(), "stream ends inside " + what);
    }

    bool readStream(WindowDescription& d) {
        static_assert(header::format == header::marker + kStreamMarker.size() &&
                          header::controlCount == header::format + 2 &&
                          header::typeId == header::controlCount + 1 &&
                          header::interfaceId == header::typeId + 16 &&
                          header::kindId == header::interfaceId + 16 && header::zeros == header::kindId + 16,
                      "the header's fields are read in the order they lie");
        // One need() covers the whole fixed header, so the field reads up to the seek below need
        // no checks of their own.
        if (!need(kHeaderSize, "the header")) return false;
        const auto streamMarker = in_.array<kStreamMarker.size()>();
        if (streamMarker != kStreamMarker)
            return fail(header::marker, "marker " + hex(streamMarker[0]) + " " + hex(streamMarker[1]) +
                                            ", expected " + spaced(kStreamMarker));
        d.format = in_.u16();
        if (d.format != kFormat)
            return fail(header::format, "format field " + hex(d.format, 4) + ", expected " + hex(kFormat, 4));
        // The declared control count can only be compared at the end, once every control record
        // has been counted.
        const std::uint8_t count = in_.u8();
        d.typeId = in_.array<16>();
        d.interfaceId = in_.array<16>();
        d.kindId = in_.array<16>();
        // Positions the reader at kHeaderSize whatever the reads above consumed; the static_assert
        // ties those reads to the order of the fields.
        in_.seek(kHeaderSize); // the zero bytes mean nothing to a reader

        if (!need(4, "the window total size")) return false;
        const std::uint32_t total = in_.u32();
        // The total counts every byte after the header, its own four included: a stream of N bytes
        // must store N − kHeaderSize here.
        if (total != in_.size() - kHeaderSize)
            return fail(kHeaderSize, "window total size " + std::to_string(total) + " disagrees with the " +
                                         std::to_string(in_.size() - kHeaderSize) +
                                         " bytes from it to the end");

        // Read with isWindow true, so this record must carry id 0 and the window kind, and it is
        // not counted among the controls.
        if (!readRecord(d.window, true)) return false;
        if (!need(1, "the marker after the window's record")) return false;
        // After the window's record comes either the marker that opens its child list or, for a
        // window without controls, the end-of-window marker; peek leaves the marker for the code
        // that consumes it.
        if (in_.peek() == marker::firstChild) {
            if (!readChildList(d.window)) return false;
            if (!need(1, "the end-of-window marker")) return false;
            if (in_.peek() != marker::endOfWindow)
                return fail(in_.position(),
                            "found " + hex(in_.peek()) + " where " + endOfWindow() + " belongs");
        } else if (in_.peek() != marker::endOfWindow) {
            return fail(in_.position(), "found " + hex(in_.peek()) + " where " +
                                            markerText(marker::firstChild, "first child") + " or " +
                                            endOfWindow() + " belongs");
        }
        // Consumes the end-of-window marker that both branches above only peeked at.
        in_.skip(1);
        // The total size already matched the stream, so bytes left here mean the records ended
        // before the data did.
        if (in_.remaining() != 0)
            return fail(in_.position(),
                        std::to_string(in_.remaining()) + " bytes after the end-of-window marker");
        // Checked last, so a stream that is also cut or malformed reports that fault instead of a
        // count mismatch.
        if (controls_ != count)
            return fail(header::controlCount, "control count " + std::to_string(count) +
                                                  " disagrees with the " + std::to_string(controls_) +
                                                  " control records");
        return true;
    }

    // At the marker that opens parent's list. Recursion is bounded: every level reads a record
    // first, and there are at most kMaxControls of them.
    bool readChildList(Record& parent) {
        // Consumes the opening marker that the caller peeked at.
        in_.skip(1);
        for (;;) {
            Record child;
            if (!readRecord(child, false)) return false;
            if (!need(1, "the child list of " + quoted(parent.name))) return false;
            // A child's own list is read before the child is moved into parent, so its whole
            // subtree comes with it; the peek leaves the marker for the nested call to consume.
            if (in_.peek() == marker::firstChild && !readChildList(child)) return false;
            parent.children.push_back(std::move(child));
            if (!need(1, "the child list of " + quoted(parent.name))) return false;
            // Taken before u8() so that a wrong marker is reported at its own offset.
            const std::size_t at = in_.position();
            const std::uint8_t m = in_.u8();
            // Each child is followed by exactly one marker: next sibling continues the loop, and
            // end of children closes this list, returning to the caller, which then expects the
            // marker that follows parent.
            if (m == marker::endOfChildren) return true;
            if (m != marker::nextSibling)
                return fail(
                    at, "found " + hex(m) + " where " + markerText(marker::nextSibling, "next sibling") +
                            " or " +
                            markerText(marker::endOfChildren, "end of children of " + quoted(parent.name)) +
                            " belongs");
        }
    }

    // Reads one record: a 32-bit size, a one-byte id, the name, a one-byte kind, then properties
    // until the end-of-properties marker, with the size covering all of it from its own first
    // byte. Control ids follow the order in which records lie: a window holding A, with B nested
    // in A, then C gives A 1, B 2, C 3, because A is counted before its child list is read.
    bool readRecord(Record& r, bool isWindow) {
        const std::size_t start = in_.position();
        const std::string where =
            isWindow ? "the window's record" : "control record " + std::to_string(controls_ + 1);
        // Checked before any byte of the record is read, so the error names the record that would
        // pass the limit.
        if (!isWindow && controls_ == kMaxControls)
            return fail(start, "more than " + std::to_string(kMaxControls) + " control records");
        if (!need(5, where)) return false;
        const std::uint32_t size = in_.u32();
        const std::size_t idAt = in_.position();
        r.id = in_.u8();
        const unsigned expectedId = isWindow ? 0 : controls_ + 1;
        if (r.id != expectedId)
            return fail(idAt,
                        "control id " + std::to_string(r.id) + ", expected " + std::to_string(expectedId));
        if (!readString(r.name, "the name in " + where)) return false;
        const std::string named = quoted(r.name);
        if (!need(1, "the record of " + named)) return false;
        const std::size_t kindAt = in_.position();
        const std::uint8_t kind = in_.u8();
        if (!isKnownKind(kind))
            return fail(kindAt, "kind " + hex(kind) + " of " + named + " is not a kind of control");
        r.kind = static_cast<RecordKind>(kind);
        const std::string windowKind = hex(static_cast<std::uint8_t>(RecordKind::window));
        // Only the window's record may have the window kind, and it must have it; either mismatch
        // is reported at the kind byte.
        if (isWindow != (r.kind == RecordKind::window))
            return fail(kindAt, isWindow
                                    ? "the window's record has kind " + hex(kind) + ", expected " + windowKind
                                    : "control " + named + " has the window's kind " + windowKind);

        // Empty until the first property is read, so the first opcode may take any value.
        std::optional<std::uint8_t> previous;
        for (;;) {
            if (!need(1, "the properties of " + named)) return false;
            const std::size_t opAt = in_.position();
            const std::uint8_t op = in_.u8();
            if (op == marker::endOfProperties) break;
            // Opcodes must rise strictly: 0x01, 0x03, 0x07 passes, while 0x03 after 0x03 or 0x02
            // after 0x05 fails.
            if (previous && op <= *previous)
                return fail(opAt, "opcode " + hex(op) + " of " + named + " follows " + hex(*previous) +
                                      ": opcodes must ascend, none twice");
            // The record's kind decides which opcodes it may carry and how each value is laid out;
            // an opcode that is not listed has no known length, so reading cannot go on past it.
            const std::optional<Encoding> enc = encodingOf(r.kind, op);
            if (!enc)
                return fail(opAt,
                            "opcode " + hex(op) + " is not listed for " + kindName(r.kind) + " " + named);
            Property p{op, {}};
            if (!readValue(*enc, p.value, "the value of opcode " + hex(op) + " of " + named)) return false;
            r.properties.push_back(std::move(p));
            previous = op;
        }
        // Example: a record whose size field starts at byte 100 and whose end-of-properties marker
        // lies at byte 176 leaves the reader at 177, so it must declare size 77.
        if (in_.position() - start != size)
            return fail(start, "record size " + std::to_string(size) + " of " + named +
                                   " disagrees with its " + std::to_string(in_.position() - start) +
                                   " bytes");
        // Counted only once the record has fully passed, which is why a record's id is compared
        // with controls_ + 1.
        if (!isWindow) ++controls_;
        return true;
    }

    // A string is a 16-bit length n, then n bytes of text, then a zero byte: "OK" takes 2 + 2 + 1
    // = 5 bytes.
    bool readString(std::string& out, const std::string& what) {
        if (!need(2, what)) return false;
        const std::uint16_t n = in_.u16();
        // n is widened before adding 1, so a length of 65535 asks for 65536 bytes instead of
        // wrapping to 0.
        if (!need(std::size_t{n} + 1, what)) return false;
        out.assign(in_.text(n));
        const std::size_t endAt = in_.position();
        // The zero byte must be present and zero; it is consumed but not stored in out.
        if (const std::uint8_t end = in_.u8(); end != 0)
            return fail(endAt, "found " + hex(end) + " where the zero byte ending " + what + " belongs");
        return true;
    }

    bool readValue(Encoding e, Value& v, const std::string& what) {
        switch (e) {
        case Encoding::byte8:
            if (!need(1, what)) return false;
            v = in_.u8();
            return true;
        case Encoding::boolean: {
            if (!need(1, what)) return false;
            const std::size_t at = in_.position();
            const std::uint8_t b = in_.u8();
            // Only the two defined byte values are accepted; any other byte fails instead of being
            // read as true.
            if (b != kBooleanFalse && b != kBooleanTrue)
                return fail(at, "boolean " + hex(b) + " in " + what + " is neither " +
                                    byteText(kBooleanFalse) + " nor " + byteText(kBooleanTrue));
            v = b == kBooleanTrue;
            return true;
        }
        case Encoding::int16:
            if (!need(2, what)) return false;
            v = in_.i16();
            return true;
        case Encoding::int32:
            if (!need(4, what)) return false;
            v = in_.i32();
            return true;
        case Encoding::colour:
            if (!need(4, what)) return false;
            v = Colour{in_.u32()};
            return true;
        case Encoding::string: {
            std::string s;
            if (!readString(s, what)) return false;
            v = std::move(s);
            return true;
        }
        // Four 16-bit fields in the order left, top, width, height, 8 bytes in all; clientRect
        // below has the same order with 32-bit fields, 16 bytes.
        case Encoding::controlRect: {
            if (!need(8, what)) return false;
            ControlRect r;
            r.left = in_.i16();
            r.top = in_.i16();
            r.width = in_.i16();
            r.height = in_.i16();
            v = r;
            return true;
        }
        case Encoding::clientRect: {
            if (!need(16, what)) return false;
            ClientRect r;
            r.left = in_.i32();
            r.top = in_.i32();
            r.width = in_.i32();
            r.height = in_.i32();
            v = r;
            return true;
        }
        case Encoding::picture:
            return readPicture(v, what);
        case Encoding::font:
            return readFont(v, what);
        case Encoding::fourBytes:
            if (!need(4, what)) return false;
            v = in_.array<4>();
            return true;
        }
        return fail(in_.position(), "unknown encoding"); // unreachable: every encoding is handled above
    }

    // A picture value is a 32-bit length n, then n bytes: the picture tag, a 32-bit bitmap length
    // m and m bytes of bitmap file, with m = n − kPictureFraming. Each length is checked against
    // the next before the file is decoded.
    bool readPicture(Value& v, const std::string& what) {
        if (!need(4, what)) return false;
        const std::size_t nAt = in_.position();
        const std::uint32_t n = in_.u32();
        // Rejected before need(n), so a length too short for its own framing is named as such
        // rather than as a cut stream, and n − kPictureFraming below cannot wrap.
        if (n < kPictureFraming)
            return fail(nAt, "picture length " + std::to_string(n) + " in " + what + " is shorter than its " +
                                 std::to_string(kPictureFraming) + "-byte framing");
        if (!need(n, what)) return false;
        const std::size_t tagAt = in_.position();
        if (in_.array<kPictureTag.size()>() != kPictureTag)
            return fail(tagAt, "picture tag in " + what + " is not " + spaced(kPictureTag));
        const std::size_t mAt = in_.position();
        const std::uint32_t m = in_.u32();
        if (m != n - kPictureFraming)
            return fail(mAt, "bitmap length " + std::to_string(m) + " in " + what +
                                 " disagrees with the picture length " + std::to_string(n) + " less " +
                                 std::to_string(kPictureFraming));
        const std::size_t fileAt = in_.position();
        const std::span<const std::uint8_t> file = in_.bytes(m);
        // A file that gives another length than its value's framing is named as such, before the
        // decoder would call it only a bitmap that does not decode.
        if (ByteReader own(file, kBitmapFileSizeAt); own.has(4))
            if (const std::uint32_t fileSize = own.u32(); fileSize != m)
                return fail(fileAt + kBitmapFileSizeAt,
                            "bitmap file size " + std::to_string(fileSize) + " in " + what +
                                " disagrees with the bitmap length " + std::to_string(m));
        // Decoded once here; the result is held through a shared_ptr to const, so copies of the
        // value share one decoded picture.
        auto decoded = decodeBitmap(file);
        if (!decoded) return fail(fileAt, "bitmap in " + what + " does not decode: " + decoded.error());
        PictureValue p;
        // With PictureFiles::drop the file bytes are not copied and p.file stays empty.
        if (files_ == PictureFiles::keep) p.file.assign(file.begin(), file.end());
        p.picture = std::make_shared<const Picture>(std::move(*decoded));
        v = std::move(p);
        return true;
    }

    // A font value is a fixed part (1-byte version, 16-bit charset, 1-byte style, 16-bit weight,
    // 32-bit size, 1-byte face length), checked with one need(), followed by that many face bytes
    // with no terminator.
    bool readFont(Value& v, const std::string& what) {
        if (!need(kFontFixedBytes, what)) return false;
        const std::size_t at = in_.position();
        FontValue f;
        f.version = in_.u8();
        if (f.version != kFontVersion)
            return fail(at, "font version " + std::to_string(f.version) + " in " + what + ", expected " +
                                std::to_string(kFontVersion));
        f.charset = in_.u16();
        f.style = in_.u8();
        f.weight = in_.u16();
        static_assert(kFontSizeAt == 6, "the size follows version, charset, style and weight");
        f.size = in_.u32();
        // The limit is in ten-thousandths of a point; a larger size is reported at the size field
        // itself, at + kFontSizeAt.
        if (f.size > kMaxFontSize)
            return fail(at + kFontSizeAt, "font size " + std::to_string(f.size) + " in " + what +
                                              " is larger than any label can show (at most " +
                                              std::to_string(kMaxFontSize) + " ten-thousandths of a point)");
        const std::uint8_t k = in_.u8();
        // The face length is known only after the fixed part, so its bytes get their own need().
        if (!need(k, what)) return false;
        f.face.assign(in_.text(k));
        v = std::move(f);
        return true;
    }
};

} // namespace

// Prefixes the offset with what it counts into, e.g. "window table entry, byte 72: ..." for an
// entry error and "stored layout, byte 93: ..." for a stream error.
std::string LayoutError::message() const {
    const char* in = source == Source::stream ? "stored layout" : "window table entry";
    return std::string(in) + ", byte " + std::to_string(offset) + ": " + what;
}

// Each call gets a fresh Reader, so no count or error carries over from an earlier stream.
std::expected<layout::WindowDescription, LayoutError> readLayout(std::span<const std::uint8_t> stream,
                                                                 PictureFiles files) {
    return Reader(stream, files).read();
}

} // namespace app
