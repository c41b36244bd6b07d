// Build step: composes the application icon at each size asked for from ASSETS_DIR/icon/icon-N.txt
// (drawn in the character's palette) and writes OUT_DIR/ostrevel-N.png for the desktop and
// OUT_DIR/icon.packed, every size in one, for the program to carry.
#include "IconComposer.h"
#include "PngFile.h"
#include "tools/common/BuildFiles.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Sizes above 256 are refused.
constexpr int kLargestSize = 256;

int parseSize(std::string_view word) {
    int size = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    // The whole word must be digits: "16px" and "0" both fail.
    if (error != std::errc() || end != word.data() + word.size() || size < 1 || size > kLargestSize)
        throw std::runtime_error("icon size \"" + std::string(word) + "\" is not a number from 1 to " +
                                 std::to_string(kLargestSize));
    return size;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ostrevel-icon ASSETS_DIR OUT_DIR SIZE...\n");
        return 2;
    }
    try {
        const std::filesystem::path assets = argv[1];
        const std::filesystem::path out = argv[2];
        const auto palette = pictures::Palette::load(assets / "character" / "palette.txt");
        std::vector<app::IconImage> images;
        for (int i = 3; i < argc; ++i) {
            const int size = parseSize(argv[i]);
            // Each size must exceed the one before, because each image is square and its width is
            // its size: "16 32 32" and "32 16" both fail.
            if (!images.empty() && size <= images.back().width)
                throw std::runtime_error("icon sizes go smallest first, each once");
            const auto source = assets / "icon" / ("icon-" + std::to_string(size) + ".txt");
            // Every map is read with the same palette, and the source path is passed along for
            // error messages.
            images.push_back(icon::composeIcon(pictures::PixelMap::load(source, palette), size, source));
        }
        // Every map is composed before any file is written, so a bad size or map writes nothing.
        std::filesystem::create_directories(out);
        for (const app::IconImage& image : images)
            icon::writePng(image, out / ("ostrevel-" + std::to_string(image.width) + ".png"));
        // The packed file holds every size in the order given, which is smallest first.
        build_files::writeFile(out / "icon.packed", app::packIcon(images));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostrevel-icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
