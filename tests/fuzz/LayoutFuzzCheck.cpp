/*
 * Reads any bytes as a stored layout and checks what must hold for every input. A rejection passes
 * when its offset is at most input.size() and its reason is not empty. An acceptance must have a
 * decoded picture in every PictureValue of the record tree, which picturesDecoded checks by
 * recursing into children. It must also write back to the input's exact length, with equal bytes
 * everywhere except from header::zeros up to kHeaderSize.
 */
#include "LayoutFuzzCheck.h"

#include "app/LayoutFormat.h"
#include "app/LayoutReader.h"
#include "tools/layout/LayoutWriter.h"

#include <algorithm>

namespace layout_fuzz {
namespace {

bool picturesDecoded(const app::layout::Record& r) {
    for (const auto& p : r.properties)
        if (const auto* picture = std::get_if<app::layout::PictureValue>(&p.value);
            picture && !picture->picture)
            return false;
    return std::all_of(r.children.begin(), r.children.end(), picturesDecoded);
}

} // namespace

std::optional<std::string> checkLayoutInput(std::span<const std::uint8_t> input) {
    const auto read = app::readLayout(input);
    if (!read) {
        // An offset equal to input.size(), the very end of the input, still passes.
        if (read.error().offset > input.size())
            return "error offset past the input: " + read.error().message();
        if (read.error().what.empty()) return std::string("error without a reason");
        return std::nullopt;
    }
    if (!picturesDecoded(read->window)) return std::string("accepted with a picture left undecoded");
    const auto written = layout_writer::writeLayout(*read);
    if (!written) return "accepted but cannot be written: " + written.error();
    const std::span<const std::uint8_t> out(*written);
    constexpr std::size_t zeros = app::layout::header::zeros, after = app::layout::kHeaderSize;
    // The length check comes first, so both std::equal ranges stay inside input.
    if (out.size() != input.size() || !std::equal(out.begin(), out.begin() + zeros, input.begin()) ||
        !std::equal(out.begin() + after, out.end(), input.begin() + after))
        return std::string("writing what was read gives other bytes");
    return std::nullopt;
}

} // namespace layout_fuzz
