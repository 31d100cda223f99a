#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    _world.clear();
    _screen.clear();
}

void UiDrawList::Add(UiDrawCommand command) {
    (command.Space == UiSpace::World ? _world : _screen).push_back(std::move(command));
}

}  // namespace engine
