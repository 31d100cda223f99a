#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/scene/Service.h"

namespace engine {

// Loaded or generated assets (meshes, textures, pictures, clips) by key. Whoever uses an
// asset holds its shared_ptr; ReleaseUnused frees every asset nobody holds any more.
class AssetCache : public Service {
public:
    template <class T>
    std::shared_ptr<T> Get(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
        auto it = _assets.find(key);
        if (it != _assets.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> asset = make();
        if (asset) _assets[key] = asset;
        return asset;
    }
    bool Contains(const std::string& key) const { return _assets.count(key) > 0; }
    std::size_t Count() const { return _assets.size(); }
    // Returns how many assets were freed.
    std::size_t ReleaseUnused();
    std::size_t OnReleaseUnusedAssets(World&) override { return ReleaseUnused(); }

private:
    std::unordered_map<std::string, std::shared_ptr<void>> _assets;
};

}  // namespace engine
