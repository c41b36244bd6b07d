#pragma once

#include "Form.h"
#include "LayoutDescription.h"

#include <expected>
#include <memory>
#include <string>

namespace app {

// Creates a window and its controls from its description: the window first, then the controls
// in the order of their ids, each container before what it holds. Pictures that the description
// carries only as files are decoded here. The error names the control and what is wrong.
std::expected<std::shared_ptr<Form>, std::string> buildForm(const layout::WindowDescription& description);

} // namespace app
