// The automation script parser: a script parses or is refused with a script error naming the line.
#include "engine/automation/Script.hpp"
#include "tests/fuzz/FuzzTarget.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace atelier;
    try {
        (void)Script::Parse(AsText(data, size));
    } catch (const ScriptError&) {
    }
    return 0;
}
