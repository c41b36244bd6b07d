#include "Form1Description.h"

#include "EmbeddedProgram.h"

namespace announce {

std::expected<app::layout::WindowDescription, std::string> loadForm1Description() {
    // The window shows decoded pictures; the bitmap files stay in the executable, uncopied.
    auto description = app::readWindow(embeddedProgram(), 0, app::PictureFiles::drop);
    if (!description) return std::unexpected(description.error().message());
    return std::move(*description);
}

} // namespace announce
