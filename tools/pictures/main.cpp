// Build step: writes the fifteen pictures of Form1 as BMP files.
#include "PictureSets.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ostrevel-pictures ASSETS_DIR OUT_DIR\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[2]);
        pictures::writeCharacterPictures(argv[1], argv[2]);
        pictures::writeTitlePictures(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostrevel-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
