#include "engine/ui/PictureLibrary.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/ui/GeneratedPictures.h"
#include "engine/ui/PngLoader.h"

namespace engine {

namespace {

const glm::vec4 DefaultProductColour{0.12f, 0.53f, 0.90f, 1.0f};

bool EndsWithImageExtension(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "tga" || ext == "bmp";
}

std::string KnownNames() {
    std::string out;
    for (const auto& n : GeneratedPictures::Names()) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

PictureLibrary::PictureLibrary() : PictureLibrary(std::string(MC_ASSET_DIR) + "/pictures") {}

PictureLibrary::PictureLibrary(std::string folder) : _folder(std::move(folder)) {}

glm::vec4 PictureLibrary::ParseColour(const std::string& text) {
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    const bool digits = std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); });
    if (!digits || (hex.size() != 6 && hex.size() != 8))
        throw std::invalid_argument("colour '" + text + "' is not #rrggbb or #rrggbbaa");
    auto byte = [&](int i) { return std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f; };
    return {byte(0), byte(1), byte(2), hex.size() == 8 ? byte(3) : 1.0f};
}

std::shared_ptr<Picture> PictureLibrary::Make(const std::string& name) const {
    if (EndsWithImageExtension(name)) {
        const std::string path = (!name.empty() && name[0] == '/') ? name : _folder + "/" + name;
        return PngLoader::Load(path, name);
    }
    const auto colon = name.find(':');
    const std::string base = name.substr(0, colon);
    glm::vec4 tint = DefaultProductColour;
    if (colon != std::string::npos) {
        try {
            tint = ParseColour(name.substr(colon + 1));
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error("picture '" + name + "': " + e.what());
        }
    }
    auto pic = GeneratedPictures::Make(base, tint, name);
    if (!pic)
        throw std::runtime_error("picture '" + name + "' is unknown: not a picture file (.png) and not one of " +
                                 KnownNames());
    return pic;
}

std::shared_ptr<const Picture> PictureLibrary::Get(const std::string& name) {
    if (auto it = _pictures.find(name); it != _pictures.end()) return it->second;
    std::shared_ptr<const Picture> pic = Make(name);
    _pictures[name] = pic;
    return pic;
}

std::shared_ptr<const Picture> PictureLibrary::TryGet(const std::string& name, std::string* error) {
    try {
        return Get(name);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

void PictureLibrary::Add(const std::string& name, std::shared_ptr<const Picture> picture) {
    _pictures[name] = std::move(picture);
}

}  // namespace engine
