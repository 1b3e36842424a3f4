// check_content [ASSET_DIR]: checks the configuration assets and prints every problem found.
// Exit code 0 when there is no error (warnings allowed), 1 when there is one, 2 for a bad call.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "game/startup/ContentChecker.hpp"
#include "game/startup/GameAssets.hpp"
#include "game/startup/StartupAssetCheck.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: check_content [ASSET_DIR]   (default: %s)\n", ATELIER_SOURCE_ASSET_DIR);
        return 2;
    }
    std::filesystem::path root = argc == 2 ? std::filesystem::path(argv[1]) : std::filesystem::path(ATELIER_SOURCE_ASSET_DIR);
    if (!std::filesystem::is_directory(root)) {
        std::fprintf(stderr, "check_content: %s is not a directory\n", root.string().c_str());
        return 2;
    }
    try {
        atelier::AssetDatabase assets(root);
        // The templates and materials made by code count as assets like the files.
        atelier::AssetCache cache(assets);
        atelier::RegisterGameAssets(cache);
        atelier::AssetNames names = atelier::AssetNames::Of(cache);
        names.Cache = &cache;
        std::vector<atelier::ContentProblem> problems = atelier::CheckContent(assets, &names);
        atelier::CheckStartupAssets(assets, problems);
        int errors = 0;
        for (const atelier::ContentProblem& problem : problems) {
            std::printf("%s\n", problem.ToString().c_str());
            if (problem.IsError()) ++errors;
        }
        std::printf("check_content: %d error(s), %d warning(s) in %s\n", errors, static_cast<int>(problems.size()) - errors,
                    root.string().c_str());
        return errors > 0 ? 1 : 0;
    } catch (const std::exception& error) {
        // The asset index itself is broken (two files with one name, an unreadable folder).
        std::printf("error: %s\n", error.what());
        return 1;
    }
}
