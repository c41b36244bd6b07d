/*
 * Builds the "title" picture from the assets' title folder: reads the logo source text, loads the
 * lettering pixel map with its palette, then composes both into one picture.
 */
#include "PictureSets.h"

#include "PixelMap.h"
#include "TitleLogo.h"
#include "tools/common/BuildFiles.h"

#include <string>
#include <vector>

namespace pictures {

NamedPicture titlePicture(const std::filesystem::path& assetsDir) {
    const std::filesystem::path dir = assetsDir / "title";
    const std::filesystem::path logo = dir / "logo.txt";
    const std::filesystem::path lettering = dir / "lettering.txt";
    const std::vector<std::uint8_t> source = build_files::readFile(logo);
    const PixelMap letteringMap = PixelMap::load(lettering, Palette::load(dir / "palette.txt"));
    // The name becomes the output file title.bmp, and the 0 is the pixelsPerMetre that main passes
    // to encodeBitmap.
    return {"title",
            composeTitleLogo(std::string(source.begin(), source.end()), logo.string(), letteringMap,
                             lettering.string()),
            0};
}

} // namespace pictures
