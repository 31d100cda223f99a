#pragma once

namespace game {

// Marks a field that editing tools show read-only. It has no effect when the game runs;
// tools read it from the type declaration, e.g.
//   [[maybe_unused]] static constexpr EditorShowOnlyFieldAttribute ItemCountShowOnly{"ItemCount"};
struct EditorShowOnlyFieldAttribute {
    const char* FieldName = "";
};

}  // namespace game
