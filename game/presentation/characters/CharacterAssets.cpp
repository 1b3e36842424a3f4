/*
 * Registers a maker with the asset cache for each character template and material, under the name
 * it is loaded by. A template works in two stages: an outer lambda makes the meshes when the cache
 * makes the Prefab and reports their size, and the lambda it returns is kept by the Prefab and
 * hands those same meshes to CharacterBuilder for every copy. Materials need one stage only. The
 * numbers in the names are the ones CharacterBuilder and CharacterMaterials take, starting at 1
 * for hair, skin and eyes.
 */
#include "game/presentation/characters/CharacterAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/characters/GarmentMeshes.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"
#include "game/presentation/characters/MeshBytes.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace atelier {
namespace {
// makeBuild runs when the cache makes the template: it prepares what every copy shares and hands
// back the builder of one copy.
// It also says how many bytes of meshes the copies share, so the cache can bound what it keeps.
void AddTemplate(AssetCache& cache, const std::string& name, std::function<Prefab::Build(std::size_t& bytes)> makeBuild) {
    // The lambda owns its copies of name and makeBuild, because the cache runs it after this
    // function and its arguments are gone.
    cache.RegisterBuilt<Prefab>(name, [name, makeBuild = std::move(makeBuild)] {
        std::size_t bytes = 0;
        // makeBuild fills bytes as it runs, so the size can only be handed over after this line. A
        // maker that leaves bytes alone, as Avatar_Root's does, reports 0.
        auto prefab = std::make_shared<Prefab>(name, makeBuild(bytes));
        prefab->SetRetainedBytes(bytes);
        return prefab;
    });
}

void AddMaterial(AssetCache& cache, const std::string& name, std::function<std::shared_ptr<Material>()> make) {
    cache.RegisterBuilt<Material>(name, std::move(make));
}

void AddBody(AssetCache& cache, BodyBuild build) {
    const std::string name = std::string(build == BodyBuild::Old ? "Female_Model_Old_" : "Female_Model_New_") +
                             std::to_string(CharacterBuilder::BodyNumber);
    AddTemplate(cache, name, [build](std::size_t& bytes) -> Prefab::Build {
        // The returned builder captures this shared pointer, so the mesh lives as long as the
        // Prefab holds the builder, even while no copy is in a scene.
        auto mesh = CharacterMeshes::Body(BipedSkeleton::ShapeOf(build));
        bytes = MeshBytes(mesh);
        return [build, mesh](Scene& scene, Node* parent) -> Node& { return CharacterBuilder::Body(scene, parent, build, mesh); };
    });
}

void AddGarment(AssetCache& cache, int number, GarmentState state) {
    // A garment number gives up to three templates, one for each state, and each makes its own
    // piece meshes.
    AddTemplate(cache, GarmentStyles::TemplateName(number, state), [number, state](std::size_t& bytes) -> Prefab::Build {
        const GarmentStyle style = GarmentStyles::For(number, state);
        // The list sits behind a shared pointer to const, so copying the builder copies a pointer
        // and not the pieces, and no copy can change what the others use.
        auto pieces = std::make_shared<const std::vector<GarmentPiece>>(GarmentMeshes::Build(style));
        for (const GarmentPiece& p : *pieces) bytes += MeshBytes(p.mesh);
        if (!style.combined)
            return [style, pieces](Scene& scene, Node* parent) -> Node& {
                return CharacterBuilder::Garment(scene, parent, style, *pieces);
            };
        // A combined template makes a body mesh of its own rather than borrowing the one of the
        // Female_Model templates, so either can be dropped from the cache alone; that is why its
        // bytes are added here.
        auto body = CharacterMeshes::Body(BipedSkeleton::ShapeOf(style.build));
        bytes += MeshBytes(body);
        return [style, pieces, body](Scene& scene, Node* parent) -> Node& {
            return CharacterBuilder::Combined(scene, parent, style, body, *pieces);
        };
    });
}
} // namespace

void RegisterCharacterAssets(AssetCache& cache) {
    AddTemplate(cache, "Avatar_Root", [](std::size_t&) -> Prefab::Build {
        return [](Scene& scene, Node* parent) -> Node& { return CharacterBuilder::AvatarRoot(scene, parent); };
    });
    AddBody(cache, BodyBuild::Old);
    AddBody(cache, BodyBuild::New);
    AddTemplate(cache, "Female_Head_" + std::to_string(CharacterBuilder::HeadNumber), [](std::size_t& bytes) -> Prefab::Build {
        auto meshes = std::make_shared<const HeadMeshes>(HeadMeshes::Make());
        bytes = MeshBytes(meshes->head) + MeshBytes(meshes->eyeLeft) + MeshBytes(meshes->eyeRight);
        return [meshes](Scene& scene, Node* parent) -> Node& { return CharacterBuilder::Head(scene, parent, *meshes); };
    });
    // The material for a style is looked up when a copy is made, so a style without a hair colour
    // in CharacterMaterials registers without complaint and throws on the first copy.
    for (int hair = 1; hair <= CharacterMeshes::HairStyleCount; ++hair)
        AddTemplate(cache, "Hair_" + std::to_string(hair), [hair](std::size_t& bytes) -> Prefab::Build {
            auto mesh = CharacterMeshes::Hair(hair);
            bytes = MeshBytes(mesh);
            return [hair, mesh](Scene& scene, Node* parent) -> Node& { return CharacterBuilder::Hair(scene, parent, hair, mesh); };
        });
    for (int number : GarmentStyles::Numbers()) {
        AddGarment(cache, number, GarmentState::Initial);
        AddGarment(cache, number, GarmentState::Finish);
        // Only a combined garment has an undone version (the second catwalk rival wears it).
        if (GarmentStyles::For(number, GarmentState::Initial).combined) AddGarment(cache, number, GarmentState::Undone);
    }
    // The loop counters are captured by value: the makers run after the loop has moved on.
    for (int skin = 1; skin <= CharacterMaterials::SkinCount; ++skin) {
        AddMaterial(cache, "Mat_BaseBodySkin_" + std::to_string(skin), [skin] { return CharacterMaterials::BodySkin(skin); });
        AddMaterial(cache, "Mat_FaceSkin_" + std::to_string(skin), [skin] { return CharacterMaterials::FaceSkin(skin); });
    }
    for (int eyes = 1; eyes <= CharacterMaterials::EyesCount; ++eyes)
        AddMaterial(cache, "Mat_Eyes_" + std::to_string(eyes), [eyes] { return CharacterMaterials::Eyes(eyes); });
}
} // namespace atelier
