/*
 * Measures and renders single lines of text with SDL_ttf, keeping the opened fonts for reuse.
 * Measuring, metrics and rendering of non-empty lines get their font from Impl::Face, which starts
 * SDL_ttf and opens the file on first need. Rendered lines are copied into a Picture, after which
 * the SDL surface is freed.
 */
#include "engine/ui/FontLibrary.h"

#include <map>
#include <stdexcept>
#include <utility>

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

struct FontLibrary::Impl {
    std::string Paths[2];
    // Keyed by pixel size and boldness. The fonts belong to this map and stay open until the
    // library is destroyed, so each new size adds one.
    std::map<std::pair<int, bool>, TTF_Font*> Faces;
    bool Initialised = false;

    TTF_Font* Face(int size, bool bold) {
        if (!Initialised) {
            if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
            // Set only after a successful start, so a failed one is tried again on the next call
            // and is not matched by a TTF_Quit.
            Initialised = true;
        }
        const auto key = std::make_pair(size, bold);
        if (auto it = Faces.find(key); it != Faces.end()) return it->second;
        const std::string& path = Paths[bold ? 1 : 0];
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (!font) throw std::runtime_error("font file '" + path + "' cannot be opened: " + TTF_GetError());
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // Stored only once opened, so a failed open leaves no entry and the next request tries the
        // file again.
        Faces[key] = font;
        return font;
    }

    // Fonts must be closed before TTF_Quit shuts down the library they depend on.
    ~Impl() {
        for (auto& [key, font] : Faces) TTF_CloseFont(font);
        if (Initialised) TTF_Quit();
    }
};

const char* FontLibrary::DefaultRegularPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }
const char* FontLibrary::DefaultBoldPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"; }

FontLibrary::FontLibrary() : FontLibrary(DefaultRegularPath(), DefaultBoldPath()) {}

// Opens no file: a wrong path shows up as an exception at the first use of that weight.
FontLibrary::FontLibrary(std::string regularPath, std::string boldPath) : _impl(std::make_unique<Impl>()) {
    _impl->Paths[0] = std::move(regularPath);
    _impl->Paths[1] = std::move(boldPath);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FontLibrary::~FontLibrary() = default;

FontLibrary::Metrics FontLibrary::LineMetrics(int pixelSize, bool bold) {
    TTF_Font* f = _impl->Face(pixelSize, bold);
    return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontHeight(f), TTF_FontLineSkip(f)};
}

glm::ivec2 FontLibrary::Measure(const std::string& line, int pixelSize, bool bold) {
    TTF_Font* f = _impl->Face(pixelSize, bold);
    // An empty line keeps the font's height, so blank lines still take up room.
    if (line.empty()) return {0, TTF_FontHeight(f)};
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0)
        throw std::runtime_error("text '" + line + "' cannot be measured: " + TTF_GetError());
    return {w, h};
}

std::shared_ptr<Picture> FontLibrary::Render(const std::string& line, int pixelSize, bool bold,
                                             const std::string& key) {
    if (line.empty()) return nullptr;
    TTF_Font* f = _impl->Face(pixelSize, bold);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) throw std::runtime_error("text '" + line + "' cannot be rendered: " + TTF_GetError());
    SDL_Surface* rgba = surface;
    // The copy loop reads 32-bit pixels with alpha in the top byte, so other formats are converted
    // first.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba) throw std::runtime_error(std::string("text surface cannot be converted: ") + SDL_GetError());
    }
    auto pic = std::make_shared<Picture>(key, rgba->w, rgba->h);
    auto& out = pic->MutablePixels();
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them; the picture's own rows
        // are packed at 4 bytes per pixel.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * rgba->w * 4;
        for (int x = 0; x < rgba->w; ++x) {
            // Rendered white: only the coverage in alpha varies.
            dst[x * 4 + 0] = 255;
            dst[x * 4 + 1] = 255;
            dst[x * 4 + 2] = 255;
            // A pixel of 0x80FFFFFF gives 0x80, or 128, about half coverage.
            dst[x * 4 + 3] = static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    pic->Touch();
    return pic;
}

std::size_t FontLibrary::OpenFaces() const { return _impl->Faces.size(); }

}  // namespace engine
