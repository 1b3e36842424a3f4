/*
 * Fills the asset cache with recipes for the furniture prefabs, so that a piece can be requested
 * by name. One static table pairs names with build functions and feeds both the registration and
 * the public list of names, which therefore cannot drift apart. The base layout and the upgrade
 * effect are registered outside the table and do not appear in that list.
 */
#include "game/rooms/furniture/FurnitureAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/rooms/furniture/FurniturePieces.hpp"

#include <memory>
#include <string>
#include <utility>

namespace atelier {
namespace {
// The name is only a view, so it has to refer to text that lives as long as the program, as the
// literals in the table do.
struct Entry {
    std::string_view name;
    Prefab::Build build;
};

const std::vector<Entry>& Pieces() {
    static const std::vector<Entry> pieces{
        {"Furniture_FoldedShelf", &FurniturePieces::FoldedShelf}, {"Furniture_TallShelf", &FurniturePieces::TallShelf},
        {"Furniture_DressRack", &FurniturePieces::DressRack},     {"Furniture_Plant", &FurniturePieces::Plant},
        {"Furniture_BigPlant", &FurniturePieces::BigPlant},       {"Furniture_Rug", &FurniturePieces::Rug},
        {"Furniture_FloorLamp", &FurniturePieces::FloorLamp},     {"Furniture_Mirror", &FurniturePieces::Mirror},
        {"Furniture_GoldMirror", &FurniturePieces::GoldMirror},   {"Furniture_Pouf", &FurniturePieces::Pouf},
        {"Furniture_Mannequin", &FurniturePieces::Mannequin},     {"Furniture_Sofa", &FurniturePieces::Sofa},
        {"Furniture_GrandSofa", &FurniturePieces::GrandSofa},     {"Furniture_SideTable", &FurniturePieces::SideTable},
    };
    return pieces;
}

void RegisterPrefab(AssetCache& cache, std::string_view name, Prefab::Build build) {
    // The callback keeps its own string and build function, because the caller's view need not
    // outlive this call. It passes copies to the prefab, so it can run more than once.
    cache.RegisterBuilt<Prefab>(std::string(name), [name = std::string(name), build = std::move(build)]() {
        return std::make_shared<Prefab>(name, build);
    });
}
} // namespace

const std::vector<std::string_view>& FurniturePieceNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Entry& e : Pieces()) out.push_back(e.name);
        return out;
    }();
    return names;
}

void RegisterFurnitureAssets(AssetCache& cache) {
    RegisterPrefab(cache, "Furniture_Base", &FurniturePieces::Base);
    RegisterPrefab(cache, "Effect_Upgrade", &FurniturePieces::UpgradeEffect);
    for (const Entry& e : Pieces()) RegisterPrefab(cache, e.name, e.build);
}
} // namespace atelier
