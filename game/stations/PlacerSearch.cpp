#include "game/stations/PlacerSearch.h"

namespace game {

ItemPlacer* PlacerSearch::FirstFree(const std::vector<engine::Ref<ItemPlacer>>& placers) {
    for (const auto& ref : placers)
        if (ItemPlacer* placer = ref.Get(); placer && !placer->IsItFull) return placer;
    return nullptr;
}

ItemPlacer* PlacerSearch::ClaimFirstFree(const std::vector<engine::Ref<ItemPlacer>>& placers) {
    ItemPlacer* placer = FirstFree(placers);
    if (placer) placer->IsItFull = true;
    return placer;
}

}  // namespace game
