#pragma once

#include "Form1.h"
#include "app/FontLookup.h"
#include "app/LayoutDescription.h"
#include "app/Runtime.h"
#include "app/SdlBackend.h"

#include <expected>
#include <memory>
#include <string>

namespace announce {

// The program put together: the window system, the fonts, the forms layer running Form1 loaded
// from its description as the default instance, and Form1's tick handler on Timer1.
struct Form1Program {
    std::unique_ptr<app::SdlBackend> backend;
    std::unique_ptr<app::FontLookup> fonts;
    std::unique_ptr<app::Runtime> runtime;
    std::shared_ptr<Form1> form1;

    Form1Program() = default;
    Form1Program(const Form1Program&) = delete;
    Form1Program& operator=(const Form1Program&) = delete;
    // Unloads Form1 from the default instance before the window system goes.
    ~Form1Program();
};

// Start-up up to the first view: nothing is shown yet; runtime->run() shows the window and runs
// the message loop. The error is one line saying what failed.
std::expected<std::unique_ptr<Form1Program>, std::string>
startForm1Program(app::layout::WindowDescription description, const app::SdlBackend::Options& options,
                  std::string programName);

// The same from the stored layout built into the executable: the way every program starts.
std::expected<std::unique_ptr<Form1Program>, std::string>
startForm1Program(const app::SdlBackend::Options& options, std::string programName);

} // namespace announce
