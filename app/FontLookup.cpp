/*
 * Turns a font request into an open font. Fontconfig, loaded once in create together with an extra
 * alias rule, picks the file; SDL_ttf then opens it at 96 DPI and renders text as alpha coverage.
 * create must succeed before find or open. It captures standard error while the configuration
 * loads so that out-of-memory reports become a single error. Each opened font shares the SDL_ttf
 * session with the lookup, so the renderer stays initialised until the lookup and every font it
 * handed out are gone.
 */
#include "FontLookup.h"

#include "StderrCapture.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace app {
namespace {

// A fontconfig alias rule loaded after the system configuration: it lets one family name be
// matched by any of the listed families, with the same binding strength.
constexpr const char* kSubstitution = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same">
    <family>Quill</family>
    <accept>
      <family>Z003</family>
      <family>Dancing Script</family>
      <family>DejaVu Sans Condensed</family>
    </accept>
  </alias>
</fontconfig>
)";

// SDL2_ttf stays initialised while any face is open, whoever ends first.
class TtfSession {
public:
    // The constructor is private, so a session exists only after TTF_Init has succeeded, and its
    // destructor's TTF_Quit matches that one call.
    static std::expected<std::shared_ptr<TtfSession>, std::string> start() {
        if (TTF_Init() != 0)
            return std::unexpected(std::string("cannot start the font renderer: ") + TTF_GetError());
        return std::shared_ptr<TtfSession>(new TtfSession);
    }
    ~TtfSession() { TTF_Quit(); }

private:
    TtfSession() = default;
};

class TtfFont : public Font {
public:
    TtfFont(std::shared_ptr<TtfSession> session, TTF_Font* font)
        : session_(std::move(session)), font_(font) {}
    // The destructor body closes the face before session_ is released, so for the last font
    // TTF_Quit comes after its close.
    ~TtfFont() override { TTF_CloseFont(font_); }
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    TextImage render(std::u16string_view text) const override {
        // Empty text, or a failed render below, yields a zero-sized image, which drawing skips.
        if (text.empty()) return {};
        std::vector<Uint16> units(text.begin(), text.end());
        // TTF_RenderUNICODE_Blended takes a zero-terminated array of 16-bit units.
        units.push_back(0);
        SDL_Surface* s = TTF_RenderUNICODE_Blended(font_, units.data(), SDL_Color{0, 0, 0, 255});
        if (!s) return {};
        TextImage image{s->w, s->h, std::vector<std::uint8_t>(static_cast<std::size_t>(s->w) * s->h)};
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
                // The text is rendered in a single colour, so only alpha carries the glyph
                // coverage.
                image.coverage[static_cast<std::size_t>(y) * s->w + x] = a;
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return image;
    }

private:
    std::shared_ptr<TtfSession> session_;
    TTF_Font* font_;
};

// Fontconfig's configuration parser can crash when an allocation fails part way through a file
// (seen under an address-space limit). While it parses, such a crash ends the program with one
// line on standard error, as running out of memory anywhere else does, instead of a bare signal.
class ParserCrashGuard {
public:
    explicit ParserCrashGuard(int stderrFd) {
        fd_ = stderrFd;
        struct sigaction action {};
        action.sa_handler = onCrash;
        sigemptyset(&action.sa_mask);
        // SA_RESETHAND returns each signal to its default after one delivery, so a fault inside
        // the handler cannot loop.
        action.sa_flags = SA_RESETHAND;
        sigaction(SIGSEGV, &action, &segv_);
        sigaction(SIGBUS, &action, &bus_);
    }
    ~ParserCrashGuard() {
        sigaction(SIGSEGV, &segv_, nullptr);
        sigaction(SIGBUS, &bus_, nullptr);
    }
    ParserCrashGuard(const ParserCrashGuard&) = delete;
    ParserCrashGuard& operator=(const ParserCrashGuard&) = delete;

private:
    // Uses only write and _exit, which may be called from a signal handler; fd_ is static because
    // the handler receives no object.
    static void onCrash(int) {
        static constexpr char kWhat[] =
            ": the font configuration failed to load, most likely out of memory\n";
        [[maybe_unused]] ssize_t n =
            ::write(fd_, program_invocation_short_name, std::strlen(program_invocation_short_name));
        n = ::write(fd_, kWhat, sizeof kWhat - 1);
        ::_exit(1);
    }

    static inline int fd_ = STDERR_FILENO;
    struct sigaction segv_ {};
    struct sigaction bus_ {};
};

} // namespace

struct FontLookup::Impl {
    FcConfig* config = nullptr;
    std::shared_ptr<TtfSession> ttf;
    ~Impl() {
        if (config) FcConfigDestroy(config);
    }
};

FontLookup::FontLookup(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontLookup::~FontLookup() = default;

std::expected<std::unique_ptr<FontLookup>, std::string> FontLookup::create() {
    auto impl = std::make_unique<Impl>();
    // Fontconfig reports each file it cannot read on standard error. When memory runs out that is
    // a line for every rule it drops, and the configuration it returns is not the system's.
    StderrCapture capture;
    bool added = false;
    {
        // The guard writes to the descriptor that standard error had before capture, so its
        // message still reaches the real target while standard error is redirected. The guard is
        // undone when the block ends.
        ParserCrashGuard guard(capture.original());
        impl->config = FcInitLoadConfigAndFonts();
        added = impl->config && FcConfigParseAndLoadFromMemory(
                                    impl->config, reinterpret_cast<const FcChar8*>(kSubstitution), FcTrue);
    }
    const std::string said = capture.take();
    // These two phrases mark fontconfig running out of memory, in which case the configuration it
    // returned cannot be relied on.
    if (said.find("cannot get parse buffer") != std::string::npos ||
        said.find("out of memory") != std::string::npos)
        return std::unexpected(std::string("out of memory loading the font configuration"));
    // Anything else it had to say stands as it said it.
    std::fputs(said.c_str(), stderr);
    if (!impl->config) return std::unexpected(std::string("cannot load the font configuration"));
    if (!added)
        return std::unexpected(std::string("cannot add the font substitution to the font configuration"));
    // Started last, so every earlier failure returns before SDL_ttf is initialised.
    auto ttf = TtfSession::start();
    if (!ttf) return std::unexpected(ttf.error());
    impl->ttf = std::move(*ttf);
    return std::unique_ptr<FontLookup>(new FontLookup(std::move(impl)));
}

std::expected<FontFile, std::string> FontLookup::find(const FontRequest& request) const {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face.c_str()));
    // The request's weight is on the 400/700 scale and is converted to fontconfig's own.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddDouble(pattern, FC_SIZE, request.points);
    FcPatternAddDouble(pattern, FC_DPI, 96.0);
    // Configuration rules, the alias among them, apply before the defaults fill in what the
    // request left out.
    FcConfigSubstitute(impl_->config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(impl_->config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::unexpected("no font found for face \"" + request.face + "\"");
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    std::expected<FontFile, std::string> found =
        std::unexpected("font for face \"" + request.face + "\" has no file");
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // Index and family are optional: index stays 0 and family stays null when the match has
        // none.
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &family);
        // The strings point into match, so they are copied into the FontFile before match is
        // destroyed.
        found = FontFile{reinterpret_cast<const char*>(file), index,
                         family ? reinterpret_cast<const char*>(family) : ""};
    }
    FcPatternDestroy(match);
    return found;
}

std::expected<std::shared_ptr<const Font>, std::string> FontLookup::open(const FontRequest& request) const {
    auto file = find(request);
    if (!file) return std::unexpected(file.error());
    // Sizes are whole points: 10.5 rounds to 11 and 10.4 to 10.
    const int points = static_cast<int>(std::lround(request.points));
    TTF_Font* font = TTF_OpenFontIndexDPI(file->path.c_str(), points, file->index, 96, 96);
    if (!font)
        return std::unexpected("cannot open font " + file->path + " for face \"" + request.face +
                               "\": " + TTF_GetError());
    int style = TTF_STYLE_NORMAL;
    if (request.underline) style |= TTF_STYLE_UNDERLINE;
    // Underline and strikeout are set as styles; weight and slant come from the file fontconfig
    // chose.
    if (request.strikeout) style |= TTF_STYLE_STRIKETHROUGH;
    TTF_SetFontStyle(font, style);
    return std::make_shared<const TtfFont>(impl_->ttf, font);
}

} // namespace app
