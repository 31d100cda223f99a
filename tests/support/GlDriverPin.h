#pragma once

namespace engine {

// Mesa loads its GL driver when a context is made and unloads it when the last context
// goes. What the driver keeps for the whole process then shows in the leak check as
// frames of an unknown module, out of reach of the suppressions for system libraries.
// Pinning the loaded driver keeps it mapped and named. Call with a context current.
void PinGlDriver();

}  // namespace engine
