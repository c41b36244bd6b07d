/*
 * Builds the running program in order: the window system, the runtime loaded from the description
 * with a font callback, the loaded form wrapped as a Form1, that Form1 as the default instance
 * with a creator, and timer1Timer bound to Timer1. Any failing step returns its message, and the
 * half-built program is destroyed, which clears the default instance.
 */
#include "Form1Program.h"

#include "Form1Description.h"
#include "LoadedForm1.h"
#include "app/FormBuilder.h"

namespace announce {

// The body runs before the members are destroyed, so the default instance drops Form1 and the
// creator's description while the runtime and backend still exist.
Form1Program::~Form1Program() {
    Form1DefaultInstance::get().clear();
}

std::expected<std::unique_ptr<Form1Program>, std::string>
startForm1Program(app::layout::WindowDescription description, const app::SdlBackend::Options& options,
                  std::string programName) {
    auto program = std::make_unique<Form1Program>();

    auto backend = app::SdlBackend::start(options);
    if (!backend) return std::unexpected(backend.error());
    program->backend = std::move(*backend);

    // The font set-up is made when the first font is requested, as the window shows.
    Form1Program* self = program.get();
    const auto fonts =
        [self](
            const app::FontRequest& request) -> std::expected<std::shared_ptr<const app::Font>, std::string> {
        if (!self->fonts) {
            auto lookup = app::FontLookup::create();
            if (!lookup) return std::unexpected(lookup.error());
            self->fonts = std::move(*lookup);
        }
        return self->fonts->open(request);
    };
    auto runtime = app::Runtime::load(*program->backend, description, fonts, std::move(programName));
    if (!runtime) return std::unexpected(runtime.error());
    program->runtime = std::move(*runtime);

    auto window = LoadedForm1::attach(program->runtime->form());
    if (!window) return std::unexpected(window.error());
    program->form1 = std::make_shared<Form1>(std::move(*window));

    // The start-up window is the default instance. Should it ever be empty, a new Form1 is built
    // from the same description, unshown, as the forms layer would.
    auto shared = std::make_shared<const app::layout::WindowDescription>(std::move(description));
    Form1DefaultInstance::get().load(program->form1);
    Form1DefaultInstance::get().setCreator([shared]() -> std::shared_ptr<Form1> {
        auto form = app::buildForm(*shared);
        if (!form) return nullptr;
        auto window = LoadedForm1::attach(std::move(*form));
        return window ? std::make_shared<Form1>(std::move(*window)) : nullptr;
    });

    Form1* form1 = program->form1.get();
    if (!program->runtime->onTimer("Timer1", [form1] { form1->timer1Timer(); }))
        return std::unexpected(program->runtime->form()->name() + " has no timer Timer1");
    return program;
}

std::expected<std::unique_ptr<Form1Program>, std::string>
startForm1Program(const app::SdlBackend::Options& options, std::string programName) {
    auto description = loadForm1Description();
    if (!description) return std::unexpected(description.error());
    return startForm1Program(std::move(*description), options, std::move(programName));
}

} // namespace announce
