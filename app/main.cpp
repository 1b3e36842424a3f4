// The `atelier` executable: parses the command line and hands over to the game's composition root.
#include "engine/app/CommandLine.hpp"
#include "engine/app/HostedRun.hpp"
#include "engine/app/StopSignal.hpp"
#include "game/startup/GameApp.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    using namespace atelier;
    // First of all, so that a stop asked for during start-up is honoured too.
    StopSignal::Install();
    CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        ReportExitToPage(parsed.exitCode);
        return parsed.exitCode;
    }
    AppOptions& options = *parsed.options;
    if (options.assetDir.empty()) {
        if (const char* env = std::getenv("ATELIER_ASSET_DIR")) options.assetDir = env;
    }
    return RunGame(options);
}
