// Build step: writes the pictures of Form1 as BMP files.
#include "PictureSets.h"

#include "app/Bitmap.h"
#include "tools/common/BuildFiles.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ostrevel-pictures ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    try {
        // Every picture is composed before any is written: a faulty source leaves the folder as it was.
        std::vector<pictures::NamedPicture> all = pictures::characterPictures(argv[1]);
        all.push_back(pictures::titlePicture(argv[1]));
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        for (const pictures::NamedPicture& p : all)
            build_files::writeFile(out / (p.name + ".bmp"), app::encodeBitmap(p.picture, p.pixelsPerMetre));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostrevel-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
