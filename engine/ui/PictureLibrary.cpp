/*
 * Resolves a picture name to a shared picture, making it on first use. Get looks in the library's
 * own cache, then Make either loads a file or splits off a colour and calls a registered maker.
 * The makers are shared by all libraries, while the cache and folder belong to one. Failures leave
 * the cache untouched, so a later Get tries again.
 */
#include "engine/ui/PictureLibrary.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "engine/ui/BasicPictures.h"
#include "engine/ui/PngLoader.h"

namespace engine {

namespace {

const glm::vec4 DefaultProductColour{0.12f, 0.53f, 0.90f, 1.0f};

bool EndsWithImageExtension(const std::string& name) {
    // Only the text after the last dot counts, compared without regard to case: "a.b.PNG" is a
    // file name, "Circle" is not.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga" || ext == "bmp";
}

// The engine's own shapes are registered the first time anyone asks (their registration
// comes back here and finds the flag already set).
std::map<std::string, PictureLibrary::Maker>& Makers() {
    static std::map<std::string, PictureLibrary::Maker> makers;
    static bool basics = false;
    if (!basics) {
        // Set before Register runs, because registration calls Makers again and would otherwise
        // recurse without end.
        basics = true;
        BasicPictures::Register();
    }
    return makers;
}

std::string KnownNames() {
    std::string out;
    for (const auto& n : PictureLibrary::MakerNames()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

PictureLibrary::PictureLibrary() = default;

PictureLibrary::PictureLibrary(std::string folder) : _folder(std::move(folder)) {}

void PictureLibrary::Register(const std::string& name, Maker maker) {
    // Make sends names with an image ending to the file loader and cuts others at the first colon,
    // so a maker registered under either kind of name could never be reached.
    if (name.empty() || name.find(':') != std::string::npos || EndsWithImageExtension(name) || !maker)
        throw std::invalid_argument("picture maker '" + name +
                                    "': needs a name without ':' or a file ending, and a maker");
    Makers()[name] = std::move(maker);
}

bool PictureLibrary::Knows(const std::string& name) { return Makers().count(name) > 0; }

std::vector<std::string> PictureLibrary::MakerNames() {
    std::vector<std::string> out;
    for (const auto& [name, maker] : Makers()) out.push_back(name);
    return out;
}

glm::vec4 PictureLibrary::ParseColour(const std::string& text) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    // Checked before std::stoi, which would accept a sign or leading space. Empty text passes this
    // test but fails the length test below.
    const bool digits = std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!digits || (hex.size() != 6 && hex.size() != 8))
        throw std::invalid_argument("colour '" + text + "' is not #rrggbb or #rrggbbaa");
    // Each pair of digits becomes 0..1: "80" is 128, giving about 0.502.
    auto byte = [&](int i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f; };
    return {byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.0f};
}

std::shared_ptr<Picture> PictureLibrary::Make(const std::string& name) const {
    // Tested before the colon is looked for, so a file path may contain one.
    if (EndsWithImageExtension(name)) {
        const bool absolute = !name.empty() && name[0] == '/';
        if (!absolute && _folder.empty())
            throw std::runtime_error("picture '" + name + "': no picture folder to find a relative file in");
        // The picture's key is the name as asked for, not the joined path.
        return PngLoader::Load(absolute ? name : _folder + "/" + name, name);
    }
    const auto colon = name.find(':');
    // Without a colon, find gives npos and substr keeps the whole name.
    const std::string base = name.substr(0, colon);
    glm::vec4 tint = DefaultProductColour;
    if (colon != std::string::npos) {
        try {
            tint = ParseColour(name.substr(colon + 1));
        } catch (const std::invalid_argument& e) {
            // Rethrown as the runtime_error that Get promises, with the full picture name in
            // front.
            throw std::runtime_error("picture '" + name + "': " + e.what());
        }
    }
    const auto& makers = Makers();
    const auto maker = makers.find(base);
    std::shared_ptr<Picture> pic = maker == makers.end() ? nullptr : maker->second(tint, name);
    if (!pic)
        throw std::runtime_error("picture '" + name + "' is unknown: not a picture file (.png) and not one of " +
                                 KnownNames());
    return pic;
}

// The exact text is the cache key, so "Badge:#d32f2f" and "Badge:d32f2f" are made and stored
// separately. A picture stored with Add is found here before any maker or file of that name.
std::shared_ptr<const Picture> PictureLibrary::Get(const std::string& name) {
    if (auto it = _pictures.find(name); it != _pictures.end()) return it->second;
    std::shared_ptr<const Picture> pic = Make(name);
    _pictures[name] = pic;
    return pic;
}

// On success error is left as it was, so test the returned pointer rather than the string.
std::shared_ptr<const Picture> PictureLibrary::TryGet(const std::string& name, std::string* error) {
    try {
        return Get(name);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

// Replaces any entry of that name; holders of the earlier shared pointer keep their picture.
void PictureLibrary::Add(const std::string& name, std::shared_ptr<const Picture> picture) {
    _pictures[name] = std::move(picture);
}

}  // namespace engine
