/*
 * Serialises a WindowDescription into the layout stream: a header, the window's record, its nested
 * child records, and end markers, with ids, property order and encodings checked along the way.
 * Writer appends through a ByteWriter into out_. It leaves placeholders for the control count, the
 * total size and each record's size, and fills them in once they are known. A failed check stores
 * its message in error_ and returns false up the recursion, and write turns that into
 * std::unexpected. windowTableEntry separately builds the fixed-size entry that records the
 * stream's length and offset.
 */
#include "LayoutWriter.h"

#include "app/ByteWriter.h"
#include "app/LayoutFormat.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

namespace layout_writer {
namespace {

using namespace app::layout;

// Bytes print as two hex digits, for example 0x0A; the buffer holds up to five digits and the
// terminator.
std::string hex(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

class Writer {
public:
    std::expected<std::vector<std::uint8_t>, std::string> write(const WindowDescription& d) {
        w_.bytes(kStreamMarker);
        w_.u16(d.format);
        const std::size_t countAt = w_.size();
        // The count byte's offset is kept so it can be filled in at the end.
        w_.u8(0); // control count, known once the records are written
        w_.bytes(d.typeId);
        w_.bytes(d.interfaceId);
        w_.bytes(d.kindId);
        // The header is padded to kHeaderSize, so the total-size field always sits at that offset.
        w_.zerosTo(kHeaderSize);
        w_.u32(0); // window total size, filled in last

        if (!writeRecord(d.window, true)) return std::unexpected(error_);
        if (!d.window.children.empty() && !writeChildList(d.window)) return std::unexpected(error_);
        w_.u8(marker::endOfWindow);

        w_.u8At(countAt, static_cast<std::uint8_t>(controls_));
        if (out_.size() > std::numeric_limits<std::uint32_t>::max())
            return std::unexpected(std::string("stream longer than a 32-bit length"));
        // The total counts every byte from kHeaderSize on, its own four bytes included: if
        // kHeaderSize were 40, a 500-byte stream would store 460.
        w_.u32At(kHeaderSize, static_cast<std::uint32_t>(out_.size() - kHeaderSize));
        return std::move(out_);
    }

private:
    std::vector<std::uint8_t> out_;
    app::ByteWriter w_{out_};
    // Counts the control records written so far; the next control's id is one more.
    unsigned controls_ = 0;
    std::string error_;

    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    // Writes depth first: each child's own children follow it before its next sibling, and each
    // list ends with endOfChildren. It is only called for a non-empty list.
    bool writeChildList(const Record& parent) {
        bool first = true;
        for (const Record& child : parent.children) {
            w_.u8(first ? marker::firstChild : marker::nextSibling);
            first = false;
            if (!writeRecord(child, false)) return false;
            if (!child.children.empty() && !writeChildList(child)) return false;
        }
        w_.u8(marker::endOfChildren);
        return true;
    }

    // A string is a 16-bit length, the bytes, and a terminating 0 that the length does not count:
    // "abc" takes 6 bytes.
    bool writeString(const std::string& s, const std::string& what) {
        if (s.size() > std::numeric_limits<std::uint16_t>::max())
            return fail(what + " is longer than 65535 bytes");
        w_.u16(static_cast<std::uint16_t>(s.size()));
        w_.text(s);
        w_.u8(0);
        return true;
    }

    bool writeRecord(const Record& r, bool isWindow) {
        const std::string named = "\"" + r.name + "\"";
        // Only the top record may have the window's kind, and it must have it.
        if (isWindow != (r.kind == RecordKind::window))
            return fail(isWindow ? "the window's record must have the window's kind"
                                 : named + " has the window's kind");
        // Ids follow the writing order: the window is 0 and controls are 1, 2, 3 and so on in
        // depth-first order, so any other id fails.
        const unsigned id = isWindow ? 0 : controls_ + 1;
        if (id > kMaxControls) return fail("more than " + std::to_string(kMaxControls) + " controls");
        if (r.id != id)
            return fail(named + " has id " + std::to_string(r.id) + ", its place gives " +
                        std::to_string(id));
        // The count rises only after the id checks pass.
        if (!isWindow) ++controls_;

        const std::size_t start = w_.size();
        // The size is measured from start, so it includes these four bytes.
        w_.u32(0); // the record's size, filled in once it is written
        w_.u8(r.id);
        if (!writeString(r.name, "the name " + named)) return false;
        w_.u8(static_cast<std::uint8_t>(r.kind));
        std::optional<std::uint8_t> previous;
        for (const Property& p : r.properties) {
            const std::string what = "opcode " + hex(p.opcode) + " of " + named;
            // Opcodes must rise strictly, so a repeated opcode fails too.
            if (previous && p.opcode <= *previous) return fail(what + " is out of ascending order");
            previous = p.opcode;
            const std::optional<Encoding> enc = encodingOf(r.kind, p.opcode);
            if (!enc) return fail(what + " is not listed for a " + kindName(r.kind));
            // The value's variant alternative must be the one its encoding names.
            if (p.value.index() != valueIndexOf(*enc))
                return fail(what + " holds a value of another encoding");
            w_.u8(p.opcode);
            if (!writeValue(p.value, what)) return false;
        }
        w_.u8(marker::endOfProperties);
        if (w_.size() - start > std::numeric_limits<std::uint32_t>::max())
            return fail("record " + named + " is longer than a 32-bit size");
        w_.u32At(start, static_cast<std::uint32_t>(w_.size() - start));
        return true;
    }

    bool writeValue(const Value& value, const std::string& what) {
        // One overload for each Value alternative writes its bytes; only strings, pictures and
        // fonts can fail, and they fail through Writer so error_ is set.
        struct Visit {
            Writer& writer;
            app::ByteWriter& w;
            const std::string& what;
            bool operator()(std::uint8_t v) {
                w.u8(v);
                return true;
            }
            bool operator()(bool v) {
                w.u8(v ? kBooleanTrue : kBooleanFalse);
                return true;
            }
            bool operator()(std::int16_t v) {
                w.i16(v);
                return true;
            }
            bool operator()(std::int32_t v) {
                w.i32(v);
                return true;
            }
            bool operator()(app::Colour v) {
                w.u32(v);
                return true;
            }
            bool operator()(const std::string& v) { return writer.writeString(v, what); }
            bool operator()(const ControlRect& v) {
                for (std::int16_t x : {v.left, v.top, v.width, v.height})
                    w.i16(x);
                return true;
            }
            bool operator()(const ClientRect& v) {
                for (std::int32_t x : {v.left, v.top, v.width, v.height})
                    w.i32(x);
                return true;
            }
            bool operator()(const PictureValue& v) {
                // Comparing against the maximum minus kPictureFraming keeps the sum at the next
                // line from overflowing.
                if (v.file.size() > std::numeric_limits<std::uint32_t>::max() - kPictureFraming)
                    return writer.fail(what + ": bitmap longer than a 32-bit length");
                const auto m = static_cast<std::uint32_t>(v.file.size());
                // The outer length counts the framing plus the file; the tag and the file's own
                // length follow, then the file's bytes.
                w.u32(m + kPictureFraming);
                w.bytes(kPictureTag);
                w.u32(m);
                w.bytes(v.file);
                return true;
            }
            bool operator()(const FontValue& v) {
                // The face name's length must fit the single byte written before it.
                if (v.face.size() > std::numeric_limits<std::uint8_t>::max())
                    return writer.fail(what + ": face name longer than 255 bytes");
                w.u8(v.version);
                w.u16(v.charset);
                w.u8(v.style);
                w.u16(v.weight);
                w.u32(v.size);
                w.u8(static_cast<std::uint8_t>(v.face.size()));
                w.text(v.face);
                return true;
            }
            bool operator()(const FourBytes& v) {
                w.bytes(v);
                return true;
            }
        };
        return std::visit(Visit{*this, w_, what}, value);
    }
};

} // namespace

std::expected<std::vector<std::uint8_t>, std::string> writeLayout(const WindowDescription& window) {
    // A fresh Writer is used for each call, because it keeps the output, the control count and the
    // error as state.
    return Writer{}.write(window);
}

// Fields go at fixed offsets from window_entry, and zerosTo fills the gaps with zeros up to each
// offset.
app::WindowTableEntry windowTableEntry(const WindowDescription& window, std::uint32_t streamLength,
                                       std::int32_t streamOffset) {
    namespace f = app::window_entry;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(app::kWindowTableEntrySize);
    app::ByteWriter w(bytes);
    w.u32(app::kWindowTableEntrySize);
    w.bytes(window.typeId);
    w.zerosTo(f::flags);
    w.u32(f::kFlags);
    w.zerosTo(f::streamLength);
    w.u32(streamLength);
    w.zerosTo(f::streamAddress);
    w.i32(streamOffset);
    w.zerosTo(f::last);
    w.u32(f::kLast);
    // Fails the build unless the last field ends exactly at the entry's size, so the bytes fill
    // the whole entry for the copy.
    static_assert(f::last + 4 == app::kWindowTableEntrySize, "the last field ends the entry");
    app::WindowTableEntry e{};
    std::copy(bytes.begin(), bytes.end(), e.begin());
    return e;
}

} // namespace layout_writer
