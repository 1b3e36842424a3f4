#pragma once
// The index of the shipped assets: every file under the assets folder, found by its name (the file
// name without extension, unique across folders). Names come from configuration data, so a name that
// could reach outside the folder is refused, never opened.
#include "engine/assets/AssetError.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class AssetDatabase {
public:
    static constexpr std::string_view Scheme = "resources://";

    // Indexes the folder; two files with the same name are an AssetError naming both.
    explicit AssetDatabase(std::filesystem::path root);

    // Indexes a second folder whose files take the place of the same-named ones (a test
    // configuration, a designer's trial level list); the same rules hold inside it.
    void AddOverlay(std::filesystem::path root);

    // Throws AssetError for an empty name, a path separator, "..", a NUL or a drive/absolute form.
    static void ValidateName(std::string_view name);
    // "resources://GameConfig" -> "GameConfig" (validated); a path without the scheme is refused.
    static std::string NameFromPath(std::string_view path);

    bool Contains(std::string_view name) const;
    // The file of a validated name; nullopt when absent. Never returns a file outside the root.
    std::optional<std::filesystem::path> FileOf(std::string_view name) const;
    // The whole file; AssetError "asset not found: NAME" when absent or unreadable.
    std::string ReadText(std::string_view name) const;
    std::vector<std::string> Names() const;
    const std::filesystem::path& Root() const { return m_root; }

private:
    using Index = std::map<std::string, std::filesystem::path, std::less<>>;
    static Index IndexFolder(const std::filesystem::path& root);

    std::filesystem::path m_root;
    std::filesystem::path m_overlayRoot;
    Index m_files;
    Index m_overlay;
};
} // namespace atelier
