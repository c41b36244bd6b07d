#pragma once

#include "Font.h"

#include <expected>
#include <memory>
#include <string>

namespace app {

// Where the window system found a face: the file, the face's index in it and its family.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// Finds faces by name through fontconfig, with one substitution of our own: "Quill", seldom
// installed, falls back to faces that set our captions at a similar width before fontconfig's
// default. It works on its own copy of the system configuration. Opens faces with SDL2_ttf.
class FontLookup {
public:
    static std::expected<std::unique_ptr<FontLookup>, std::string> create();
    ~FontLookup();
    FontLookup(const FontLookup&) = delete;
    FontLookup& operator=(const FontLookup&) = delete;

    std::expected<FontFile, std::string> find(const FontRequest& request) const;
    // The face at the requested size at 96 dots per inch.
    std::expected<std::shared_ptr<const Font>, std::string> open(const FontRequest& request) const;

private:
    struct Impl;
    explicit FontLookup(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace app
