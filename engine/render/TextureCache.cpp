/*
 * Keeps one GL texture per picture key and uploads it again only when the picture's version
 * changes. Get and White create textures on first use; ReleaseExcept and Clear delete them, after
 * which handles given out earlier are dead. All of it needs a current GL context.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include <epoxy/gl.h>

#include "engine/render/MipChain.h"

namespace engine {
namespace {

// The smaller levels are made here rather than by glGenerateMipmap (see MipChain).
void Upload(GLuint texture, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const std::vector<MipChain::Level> levels = MipChain::Below(pixels, width, height);
    for (std::size_t i = 0; i < levels.size(); ++i)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].Width, levels[i].Height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, levels[i].Pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // Mipmapped filtering needs a complete chain, so the range ends at the last level uploaded;
    // with no smaller levels it is just level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { Clear(); }

// A changed picture is uploaded into its existing texture, so handles already given out show the
// new pixels.
unsigned int TextureCache::Get(const Picture& picture) {
    Entry& e = _textures[picture.Key()];
    if (e.Texture == 0)
        glGenTextures(1, &e.Texture);
    else if (e.Version == picture.Version())
        return e.Texture;
    e.Version = picture.Version();
    if (picture.Width() > 0 && picture.Height() > 0 &&
        picture.Pixels().size() >= static_cast<std::size_t>(picture.Width()) * picture.Height() * 4) {
        // A 10 by 10 picture needs 400 bytes; one with fewer, or with no area, becomes a single
        // transparent pixel instead of reading past its data.
        Upload(e.Texture, picture.Width(), picture.Height(), picture.Pixels().data());
    } else {
        const std::uint8_t clear[4] = {0, 0, 0, 0};
        Upload(e.Texture, 1, 1, clear);
    }
    return e.Texture;
}

unsigned int TextureCache::White() {
    if (_white == 0) {
        glGenTextures(1, &_white);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        Upload(_white, 1, 1, white);
    }
    return _white;
}

// The white texture has no key and is left alone.
std::size_t TextureCache::ReleaseExcept(const std::unordered_set<std::string>& keep) {
    std::size_t released = 0;
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (keep.count(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.Texture);
        it = _textures.erase(it);
        ++released;
    }
    return released;
}

void TextureCache::Clear() {
    for (auto& [key, e] : _textures) glDeleteTextures(1, &e.Texture);
    _textures.clear();
    if (_white) glDeleteTextures(1, &_white);
    // Lets White make a new texture later and a second Clear do nothing.
    _white = 0;
}

}  // namespace engine
