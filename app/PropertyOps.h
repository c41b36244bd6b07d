#pragma once

#include "Colour.h"
#include "Picture.h"

#include <cstdint>
#include <string_view>

namespace app {

// Every property call reports a status; 0 is success. The caller tests it and turns a failure
// into a RuntimeError naming the object, its interface and the operation.
using Status = std::int32_t;
inline constexpr Status kOk = 0;
inline constexpr Status kFailed = static_cast<Status>(0x80004005u);

// The forms layer's truth value: 0 is false, -1 is true.
using Boolean = std::int16_t;
inline constexpr Boolean kFalse = 0;
inline constexpr Boolean kTrue = -1;

// The operations a handler may call on a picture box. The real window and test doubles both
// implement them, so the handler runs unchanged against either.
class PictureBoxOps {
public:
    virtual ~PictureBoxOps() = default;
    // Hands out the box's own picture object, shared, never a copy.
    virtual Status getPicture(PictureRef& picture) = 0;
    // The box takes the very object it is given.
    virtual Status setPicture(PictureRef picture) = 0;
    // Single-precision twips from the top of the container's client area.
    virtual Status getTop(float& top) = 0;
    virtual Status letTop(float top) = 0;
    virtual Status letVisible(Boolean visible) = 0;
};

class LabelOps {
public:
    virtual ~LabelOps() = default;
    // The label copies the text.
    virtual Status letCaption(std::u16string_view caption) = 0;
    virtual Status letVisible(Boolean visible) = 0;
};

class WindowOps {
public:
    virtual ~WindowOps() = default;
    virtual Status letBackColor(Colour colour) = 0;
};

} // namespace app
