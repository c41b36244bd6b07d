#include "Form1Description.h"

#include "app/EmbeddedProgram.h"

namespace announce {

std::expected<app::layout::WindowDescription, std::string> loadForm1Description() {
    auto description = app::readWindow(app::embeddedProgram(), 0);
    if (!description) return std::unexpected(description.error().message());
    return std::move(*description);
}

} // namespace announce
