#pragma once

#include <memory>
#include <string>

namespace engine {

// A named output bus. Its heard volume is its own volume times every ancestor's, so muting a
// parent ("Master") silences every child group.
class MixerGroup {
public:
    explicit MixerGroup(std::string name, float volume = 1.0f, std::shared_ptr<MixerGroup> parent = nullptr);

    const std::string& Name() const { return _name; }

    float Volume() const { return _volume; }
    // Clamped to 0..1; a NaN counts as 0 so a bad setting silences rather than blasts.
    void SetVolume(float volume);

    const std::shared_ptr<MixerGroup>& Parent() const { return _parent; }
    // Throws std::invalid_argument (naming both groups) when the parent would close a cycle.
    void SetParent(std::shared_ptr<MixerGroup> parent);

    float EffectiveVolume() const;

private:
    std::string _name;
    float _volume = 1.0f;
    std::shared_ptr<MixerGroup> _parent;
};

}  // namespace engine
