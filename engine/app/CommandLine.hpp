#pragma once
// The command line of `atelier`, parsed strictly: every number must be finite, in range and an integer
// where an integer is meant; every path must be non-empty and of the right kind. A bad value is an error
// naming the flag, so a typo never turns into a run that silently uses defaults or idles for ever.
#include "engine/platform/AppOptions.hpp"

#include <optional>
#include <string>

namespace atelier {
struct CommandLineResult {
    std::optional<AppOptions> options; // set when the run should start
    int exitCode = 0;                  // when not: 0 after --help, 2 for a bad command line
    std::string message;               // what to print (help text or the error)
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
} // namespace atelier
