#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Picture.h"

namespace engine {

// Pictures by name, made once and shared. A name is one of
//   - a painted picture: the name of a registered maker ("Circle"; see Register), with an
//     optional colour after a colon for makers that take one: "Badge:#d32f2f" (or
//     without '#');
//   - a picture file ending in ".png" (".jpg", ".tga", ".bmp" too), absolute or relative
//     to the library's folder (the game's <assets>/pictures);
//   - a name given to a picture with Add (pictures the game makes while it runs).
class PictureLibrary {
public:
    // Paints the picture whose full name is `key`, in `tint` (the colour the name gives after
    // its colon, else a product blue).
    using Maker = std::function<std::shared_ptr<Picture>(glm::vec4 tint, const std::string& key)>;

    // Without a folder, picture files are found by absolute path only.
    PictureLibrary();
    explicit PictureLibrary(std::string folder);

    // The makers every library paints from, by name; the engine's BasicPictures are always
    // there, and a game registers its own at start, from the main thread. A maker of the same
    // name is replaced (pictures already made stay as they are).
    static void Register(const std::string& name, Maker maker);
    static bool Knows(const std::string& name);
    // Sorted.
    static std::vector<std::string> MakerNames();

    // Throws std::runtime_error that names the picture (and the file) when it cannot be had.
    std::shared_ptr<const Picture> Get(const std::string& name);
    // Like Get, but empty instead of throwing; `error` gets the reason.
    std::shared_ptr<const Picture> TryGet(const std::string& name, std::string* error = nullptr);
    void Add(const std::string& name, std::shared_ptr<const Picture> picture);
    bool Contains(const std::string& name) const { return _pictures.count(name) > 0; }
    std::size_t Count() const { return _pictures.size(); }
    const std::string& Folder() const { return _folder; }

    // Parses "#rrggbb", "rrggbb" or "#rrggbbaa"; throws std::invalid_argument otherwise.
    static glm::vec4 ParseColour(const std::string& text);

private:
    std::shared_ptr<Picture> Make(const std::string& name) const;

    std::string _folder;
    std::unordered_map<std::string, std::shared_ptr<const Picture>> _pictures;
};

}  // namespace engine
