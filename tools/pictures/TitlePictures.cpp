#include "PictureSets.h"

#include "ChannelReduction.h"
#include "TitleLogo.h"
#include "app/Bitmap.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace pictures {
namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Picture1's own picture is derived from the written b2.bmp, so the two cannot drift apart.
void writeContainerPicture(const std::filesystem::path& outDir) {
    const std::filesystem::path b2Path = outDir / "b2.bmp";
    if (!std::filesystem::exists(b2Path))
        throw std::runtime_error("cannot derive Picture1.bmp: " + b2Path.string() +
                                 " is missing (the character pictures are written first)");
    const std::string file = readText(b2Path);
    const auto b2 =
        app::decodeBitmap(std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()));
    if (!b2)
        throw std::runtime_error("cannot derive Picture1.bmp from " + b2Path.string() + ": " + b2.error());
    writeFile(outDir / "Picture1.bmp", app::encodeBitmap(reducedPicture(*b2), 0));
}

} // namespace

void writeTitlePictures(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir) {
    writeContainerPicture(outDir);
    const std::filesystem::path logoSource = assetsDir / "title" / "logo.txt";
    writeFile(outDir / "title.bmp",
              app::encodeBitmap(composeTitleLogo(readText(logoSource), logoSource.string()), 0));
}

} // namespace pictures
