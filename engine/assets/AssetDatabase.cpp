// The asset index. Names come from configuration data, so three things stand between a name and a
// file outside the folder: the name rules (no separators, no "..", no drive or home forms), the
// index (only files found under the root can be named at all), and a final check that the file,
// with every symbolic link resolved, still lies inside the resolved root.
#include "engine/assets/AssetDatabase.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace atelier {
namespace fs = std::filesystem;

namespace {
// Quotes a name for a message; control characters (a NUL above all) are shown as escapes.
std::string Quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) out += fmt::format("\\x{:02x}", b);
        else if (c == '"' || c == '\\') (out += '\\') += c;
        else out += c;
    }
    return out + "\"";
}

std::optional<std::string_view> RefusalOf(std::string_view name) {
    if (name.empty()) return "it is empty";
    if (name.find('\0') != std::string_view::npos) return "it contains a NUL character";
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return "it contains a path separator";
    if (name.find("..") != std::string_view::npos) return "it contains \"..\"";
    if (name.front() == '~') return "it starts with '~'";
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return "it has a drive letter";
    return std::nullopt;
}

// True when `inner` is `outer` itself or lies below it; both are canonical.
bool LiesWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer.end()) break; // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}
} // namespace

AssetDatabase::AssetDatabase(fs::path root) {
    std::error_code ec;
    m_root = fs::canonical(root, ec);
    if (ec || !fs::is_directory(m_root, ec))
        throw AssetError(fmt::format("assets: asset folder not found: {}", root.string()));
    m_files = IndexFolder(m_root);
}

void AssetDatabase::AddOverlay(fs::path root) {
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (ec || !fs::is_directory(canonical, ec))
        throw AssetError(fmt::format("assets: overlay folder not found: {}", root.string()));
    m_overlay = IndexFolder(canonical);
    m_overlayRoot = canonical;
}

AssetDatabase::Index AssetDatabase::IndexFolder(const fs::path& root) {
    Index files;
    std::error_code ec;
    // Directory links are not followed: what the index sees is the folder's own tree.
    fs::recursive_directory_iterator it(root, fs::directory_options::none, ec);
    if (ec) throw AssetError(fmt::format("assets: cannot list {}: {}", root.string(), ec.message()));
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue; // folders, dangling links, devices
        std::string fileName = entry.path().filename().string();
        // Hidden files (editor and version-control leftovers) are no assets, and a file whose name
        // could never be asked for is not indexed.
        if (fileName.starts_with('.')) continue;
        std::string name = entry.path().stem().string();
        if (RefusalOf(name)) continue;
        auto [at, inserted] = files.emplace(name, entry.path());
        if (!inserted)
            throw AssetError(fmt::format("assets: two assets are named {}: {} and {}", Quoted(name),
                                         at->second.string(), entry.path().string()));
    }
    if (ec) throw AssetError(fmt::format("assets: cannot list {}: {}", root.string(), ec.message()));
    return files;
}

void AssetDatabase::ValidateName(std::string_view name) {
    if (auto why = RefusalOf(name)) throw AssetError(fmt::format("assets: refused asset name {}: {}", Quoted(name), *why));
}

std::string AssetDatabase::NameFromPath(std::string_view path) {
    if (!path.starts_with(Scheme))
        throw AssetError(fmt::format("assets: {} is not a resource path (\"{}NAME\")", Quoted(path), Scheme));
    std::string_view name = path.substr(Scheme.size());
    ValidateName(name);
    return std::string(name);
}

bool AssetDatabase::Contains(std::string_view name) const {
    return !RefusalOf(name) && (m_overlay.find(name) != m_overlay.end() || m_files.find(name) != m_files.end());
}

std::optional<fs::path> AssetDatabase::FileOf(std::string_view name) const {
    ValidateName(name);
    const bool overlaid = m_overlay.find(name) != m_overlay.end();
    const Index& index = overlaid ? m_overlay : m_files;
    const fs::path& root = overlaid ? m_overlayRoot : m_root;
    auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    std::error_code ec;
    fs::path real = fs::canonical(it->second, ec);
    if (ec) return std::nullopt; // removed since the folder was indexed
    if (!LiesWithin(real, root) || real == root)
        throw AssetError(fmt::format("assets: refused asset {}: its file {} lies outside the asset folder {}",
                                     Quoted(name), real.string(), root.string()));
    return real;
}

std::string AssetDatabase::ReadText(std::string_view name) const {
    auto file = FileOf(name);
    if (!file) throw AssetError(fmt::format("asset not found: {}", name));
    std::ifstream in(*file, std::ios::binary);
    if (!in) throw AssetError(fmt::format("asset not found: {} (cannot read {})", name, file->string()));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw AssetError(fmt::format("asset not found: {} (cannot read {})", name, file->string()));
    return text;
}

std::vector<std::string> AssetDatabase::Names() const {
    std::vector<std::string> names;
    names.reserve(m_files.size() + m_overlay.size());
    for (const auto& [name, path] : m_files) names.push_back(name);
    for (const auto& [name, path] : m_overlay)
        if (m_files.find(name) == m_files.end()) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace atelier
