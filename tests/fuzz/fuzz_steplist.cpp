// The step-list grammar: a list parses or is refused with a step-list error.
#include "tests/fuzz/FuzzTarget.hpp"
#include "game/content/StepEntry.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace atelier;
    const std::string_view text = AsText(data, size);
    try {
        (void)ParseStepList(text, "fuzz");
    } catch (const StepListError&) {
    }
    try {
        (void)ParseIndexList(text, "target");
    } catch (const StepListError&) {
    }
    (void)SplitStepList(text);
    return 0;
}
