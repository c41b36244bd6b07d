#include "LayoutWriter.h"

#include "app/LayoutFormat.h"

#include <cstdio>
#include <limits>
#include <optional>

namespace layout_writer {
namespace {

using namespace app::layout;

std::string hex(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v);
    return buf;
}

class Writer {
  public:
    std::expected<std::vector<std::uint8_t>, std::string> write(const WindowDescription& d) {
        out_.insert(out_.end(), kStreamMarker.begin(), kStreamMarker.end());
        put16(d.format);
        const std::size_t countAt = out_.size();
        out_.push_back(0); // control count, known once the records are written
        putBytes(d.typeId);
        putBytes(d.interfaceId);
        putBytes(d.kindId);
        out_.resize(kHeaderSize, 0);
        put32(0); // window total size, filled in last

        if (!writeRecord(d.window, true)) return std::unexpected(error_);
        if (!d.window.children.empty() && !writeChildList(d.window)) return std::unexpected(error_);
        out_.push_back(marker::endOfWindow);

        out_[countAt] = static_cast<std::uint8_t>(controls_);
        if (out_.size() > std::numeric_limits<std::uint32_t>::max())
            return std::unexpected(std::string("stream longer than a 32-bit length"));
        patch32(kHeaderSize, static_cast<std::uint32_t>(out_.size() - kHeaderSize));
        return std::move(out_);
    }

  private:
    std::vector<std::uint8_t> out_;
    unsigned controls_ = 0;
    std::string error_;

    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }
    void put16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void put32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void patch32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    template <class Bytes> void putBytes(const Bytes& b) { out_.insert(out_.end(), b.begin(), b.end()); }

    bool writeChildList(const Record& parent) {
        bool first = true;
        for (const Record& child : parent.children) {
            out_.push_back(first ? marker::firstChild : marker::nextSibling);
            first = false;
            if (!writeRecord(child, false)) return false;
            if (!child.children.empty() && !writeChildList(child)) return false;
        }
        out_.push_back(marker::endOfChildren);
        return true;
    }

    bool writeString(const std::string& s, const std::string& what) {
        if (s.size() > std::numeric_limits<std::uint16_t>::max())
            return fail(what + " is longer than 65535 bytes");
        put16(static_cast<std::uint16_t>(s.size()));
        putBytes(s);
        out_.push_back(0);
        return true;
    }

    bool writeRecord(const Record& r, bool isWindow) {
        const std::string named = "\"" + r.name + "\"";
        if (isWindow != (r.kind == Kind::window))
            return fail(isWindow ? "the window's record must have the window's kind"
                                 : named + " has the window's kind");
        const unsigned id = isWindow ? 0 : controls_ + 1;
        if (id > kMaxControls) return fail("more than 255 controls");
        if (r.id != id)
            return fail(named + " has id " + std::to_string(r.id) + ", its place gives " +
                        std::to_string(id));
        if (!isWindow) ++controls_;

        const std::size_t start = out_.size();
        put32(0);
        out_.push_back(r.id);
        if (!writeString(r.name, "the name " + named)) return false;
        out_.push_back(static_cast<std::uint8_t>(r.kind));
        std::optional<std::uint8_t> previous;
        for (const Property& p : r.properties) {
            const std::string what = "opcode " + hex(p.opcode) + " of " + named;
            if (previous && p.opcode <= *previous) return fail(what + " is out of ascending order");
            previous = p.opcode;
            const std::optional<Encoding> enc = encodingOf(r.kind, p.opcode);
            if (!enc) return fail(what + " is not listed for a " + kindName(r.kind));
            if (p.value.index() != valueIndexOf(*enc))
                return fail(what + " holds a value of another encoding");
            out_.push_back(p.opcode);
            if (!writeValue(p.value, what)) return false;
        }
        out_.push_back(marker::endOfProperties);
        if (out_.size() - start > std::numeric_limits<std::uint32_t>::max())
            return fail("record " + named + " is longer than a 32-bit size");
        patch32(start, static_cast<std::uint32_t>(out_.size() - start));
        return true;
    }

    bool writeValue(const Value& value, const std::string& what) {
        struct Visit {
            Writer& w;
            const std::string& what;
            bool operator()(std::uint8_t v) {
                w.out_.push_back(v);
                return true;
            }
            bool operator()(bool v) {
                w.out_.push_back(v ? 0xFF : 0x00);
                return true;
            }
            bool operator()(std::int16_t v) {
                w.put16(static_cast<std::uint16_t>(v));
                return true;
            }
            bool operator()(std::int32_t v) {
                w.put32(static_cast<std::uint32_t>(v));
                return true;
            }
            bool operator()(const Colour& v) {
                w.put32(v.bgr);
                return true;
            }
            bool operator()(const std::string& v) { return w.writeString(v, what); }
            bool operator()(const ControlRect& v) {
                for (std::int16_t x : {v.left, v.top, v.width, v.height})
                    w.put16(static_cast<std::uint16_t>(x));
                return true;
            }
            bool operator()(const ClientRect& v) {
                for (std::int32_t x : {v.left, v.top, v.width, v.height})
                    w.put32(static_cast<std::uint32_t>(x));
                return true;
            }
            bool operator()(const PictureValue& v) {
                if (v.file.size() > std::numeric_limits<std::uint32_t>::max() - kPictureFraming)
                    return w.fail(what + ": bitmap longer than a 32-bit length");
                const auto m = static_cast<std::uint32_t>(v.file.size());
                w.put32(m + kPictureFraming);
                w.putBytes(kPictureTag);
                w.put32(m);
                w.putBytes(v.file);
                return true;
            }
            bool operator()(const FontValue& v) {
                if (v.face.size() > std::numeric_limits<std::uint8_t>::max())
                    return w.fail(what + ": face name longer than 255 bytes");
                w.out_.push_back(v.version);
                w.put16(v.charset);
                w.out_.push_back(v.style);
                w.put16(v.weight);
                w.put32(v.size);
                w.out_.push_back(static_cast<std::uint8_t>(v.face.size()));
                w.putBytes(v.face);
                return true;
            }
            bool operator()(const FourBytes& v) {
                w.putBytes(v);
                return true;
            }
        };
        return std::visit(Visit{*this, what}, value);
    }
};

void put32(app::WindowTableEntry& e, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        e[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

std::expected<std::vector<std::uint8_t>, std::string> writeLayout(const WindowDescription& window) {
    return Writer{}.write(window);
}

app::WindowTableEntry windowTableEntry(const WindowDescription& window, std::uint32_t streamLength,
                                       std::int32_t streamOffset) {
    namespace f = app::window_entry;
    app::WindowTableEntry e{};
    put32(e, f::size, app::kWindowTableEntrySize);
    std::copy(window.typeId.begin(), window.typeId.end(), e.begin() + f::typeId);
    put32(e, f::flags, f::kFlags);
    put32(e, f::streamLength, streamLength);
    put32(e, f::streamAddress, static_cast<std::uint32_t>(streamOffset));
    put32(e, f::last, f::kLast);
    return e;
}

} // namespace layout_writer
