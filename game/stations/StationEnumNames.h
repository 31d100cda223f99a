#pragma once
#include "engine/scene/FieldCodec.h"
#include "game/stations/InteractableState.h"
#include "game/stations/MachineCatagory.h"

// Names scene files and state dumps use for the stations' enumerations. Every file that
// describes a field of one of these types includes this, so all of them read and write
// the same names.
namespace engine {

template <>
struct EnumNames<game::InteractableState> {
    static const EnumNameList<game::InteractableState>& List() {
        static const EnumNameList<game::InteractableState> names{{"Passive", game::InteractableState::Passive},
                                                                 {"Active", game::InteractableState::Active}};
        return names;
    }
};

template <>
struct EnumNames<game::MachineCatagory> {
    static const EnumNameList<game::MachineCatagory>& List() {
        static const EnumNameList<game::MachineCatagory> names{{"None", game::MachineCatagory::None},
                                                               {"Figure", game::MachineCatagory::Figure},
                                                               {"Comic", game::MachineCatagory::Comic}};
        return names;
    }
};

}  // namespace engine
