#pragma once

namespace engine {

// The plain white shapes the engine's own widgets use, tinted by a widget's colour:
// "RoundedRect" (sliced: its corners are the border), "Circle" and "Ring". Every picture
// library knows them; a game registers its own pictures beside them.
class BasicPictures {
public:
    static void Register();
};

}  // namespace engine
