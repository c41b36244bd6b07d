#pragma once

#include "app/LayoutDescription.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace assets {

// Gives the BMP file of a named picture ("g1", "title", "Picture1", ...).
using PictureFileLookup = std::function<std::vector<std::uint8_t>(std::string_view name)>;

// The design of Form1: the window and its controls with their stored values, in stream order.
// The stored layout stream is written from this.
app::layout::WindowDescription form1Design(const PictureFileLookup& pictures);

} // namespace assets
