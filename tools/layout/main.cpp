// Build step: writes the stored layout stream of Form1 and its window table entry.
#include "LayoutWriter.h"

#include "app/LayoutReader.h"
#include "assets/Form1Design.h"
#include "tools/common/BuildFiles.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: ostrevel-layout PICTURES_DIR STREAM_OUT TABLE_OUT\n");
        return 2;
    }
    try {
        const std::filesystem::path pictures = argv[1];
        const auto design = assets::form1Design([&](std::string_view name) {
            return build_files::readFile(pictures / (std::string(name) + ".bmp"));
        });
        const auto stream = layout_writer::writeLayout(design);
        if (!stream) throw std::runtime_error(stream.error());

        // What the program will load must read back as the design, pictures decoding included.
        const auto check = app::readLayout(*stream);
        if (!check)
            throw std::runtime_error("the written stream does not read back: " + check.error().message());
        if (*check != design)
            throw std::runtime_error("the written stream reads back as another description");

        // The embedded section lays the stream directly after the one-entry window table.
        const auto entry =
            layout_writer::windowTableEntry(design, static_cast<std::uint32_t>(stream->size()),
                                            static_cast<std::int32_t>(app::kWindowTableEntrySize));
        std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
        std::filesystem::create_directories(std::filesystem::path(argv[3]).parent_path());
        build_files::writeFile(argv[2], *stream);
        build_files::writeFile(argv[3], entry);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostrevel-layout: %s\n", e.what());
        return 1;
    }
    return 0;
}
