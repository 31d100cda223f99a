// Feeds arbitrary bytes to the input-script parser. A bad script must be refused with a
// ScriptError; a script that parses must format back into one that parses to the same events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    app::InputScript script;
    try {
        script = app::InputScript::Parse(text, "fuzz");
    } catch (const app::ScriptError&) {
        return 0;
    }
    const std::string again = app::InputScript::Format(script.Events());
    const app::InputScript reparsed = app::InputScript::Parse(again, "fuzz (formatted)");
    if (reparsed.Events().size() != script.Events().size()) std::abort();
    for (std::size_t i = 0; i < script.Events().size(); ++i)
        if (reparsed.Events()[i].What != script.Events()[i].What) std::abort();
    return 0;
}
