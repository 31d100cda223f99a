#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/ui/Picture.h"

namespace engine {

// One GPU texture per picture key; uploaded again when the picture's version changes.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `picture`, uploading it if new or changed.
    unsigned int Get(const Picture& picture);
    // A 1x1 white texture for untextured draws.
    unsigned int White();
    bool Contains(const std::string& key) const { return _textures.count(key) > 0; }
    std::size_t Count() const { return _textures.size(); }
    // Frees every texture whose key is not in `keep`; returns how many went.
    std::size_t ReleaseExcept(const std::unordered_set<std::string>& keep);
    void Clear();
    // Drops every GL name without GL calls: the context is already gone.
    void Forget() {
        _textures.clear();
        _white = 0;
    }

private:
    struct Entry {
        unsigned int Texture = 0;
        std::uint64_t Version = 0;
    };
    std::unordered_map<std::string, Entry> _textures;
    unsigned int _white = 0;
};

}  // namespace engine
