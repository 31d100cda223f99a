/*
 * Keeps mixer groups in a tree of shared parent pointers and multiplies volumes up it.
 */
#include "engine/audio/MixerGroup.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

MixerGroup::MixerGroup(std::string name, float volume, std::shared_ptr<MixerGroup> parent) : _name(std::move(name)) {
    SetVolume(volume);
    SetParent(std::move(parent));
}

void MixerGroup::SetVolume(float volume) { _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void MixerGroup::SetParent(std::shared_ptr<MixerGroup> parent) {
    // Walks up from the new parent, throwing before _parent changes. Without cycles, this loop and
    // EffectiveVolume's are sure to end.
    for (const MixerGroup* group = parent.get(); group != nullptr; group = group->_parent.get()) {
        if (group == this) {
            throw std::invalid_argument("mixer group '" + _name + "': parent '" + parent->_name +
                                        "' would make the group its own ancestor");
        }
    }
    _parent = std::move(parent);
}

// Computed afresh on each call: 0.5 under a parent at 0.8 under a top group at 0.5 gives 0.2.
float MixerGroup::EffectiveVolume() const {
    float volume = _volume;
    for (const MixerGroup* group = _parent.get(); group != nullptr; group = group->_parent.get()) {
        volume *= group->_volume;
    }
    return volume;
}

}  // namespace engine
