#pragma once
// Builds the furniture room in the shop: 0.1 s after it starts it places "Furniture_Base" under the
// idle room and stands every saved piece in its slot at once. An upgrade places the new piece with
// its animation: the old piece's parts shrink away, the new one's grow in with a sparkle each.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/types/FurnitureLocation.hpp"
#include "game/meta/furniture/FurnitureFacade.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Node;
class ResourceLoader;
class SequenceScheduler;
class TweenManager;
struct StageRigObjects;

class FurnitureCreate final : public IInitializable, public IDisposable {
public:
    static constexpr std::string_view BaseName = "Furniture_Base";
    static constexpr std::string_view EffectName = "Effect_Upgrade";
    static constexpr std::string_view UpgradeSound = "家装升级物品出现_AudNor";
    static constexpr float BuildDelay = 0.1f;
    static constexpr float AppearDelay = 0.8f; // the camera turns to the group first
    static constexpr float ScaleTime = 0.25f;
    static constexpr float EffectLife = 2.0f;

    // A placement order: which level's piece goes into which slot of which group.
    struct SingleFurniture {
        FurnitureLocation m_Type = FurnitureLocation::Left;
        int m_Location = 0;
        int m_LevelId = -1;
    };

    FurnitureCreate(StageRigObjects& stage, AssetCache& cache, SequenceScheduler& scheduler, TweenManager& tweens,
                    AudioPlayer& audio, FurnitureFacade& facade);
    ~FurnitureCreate() override;

    // Registers with the facade and builds the room BuildDelay seconds later.
    void Initialize() override;
    void Dispose() override;

    // Places the room's base and every saved piece now (what the delayed build does). A slot list
    // entry that is not a number, or a level the configuration lacks, throws naming it.
    void M_BuildRoom();
    // Replaces the slot's piece at once; a level below 0 does nothing.
    void M_Create(const SingleFurniture& order);
    // Replaces the slot's piece with the upgrade animation; a level below 0 does nothing.
    void M_InvokeCreate(const SingleFurniture& order);

    // The base once built, else null; the slot node of a group (throws when the room is not built
    // or the slot does not exist).
    Node* Base() const { return m_base; }
    Node& SlotOf(FurnitureLocation group, int slot) const;

private:
    Sequence M_InvokeCreateIE(SingleFurniture order);

    StageRigObjects& m_stage;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AudioPlayer& m_audio;
    FurnitureFacade& m_facade;
    std::unique_ptr<ResourceLoader> m_loader;
    Node* m_base = nullptr;
    DisposableBag m_sequences;
};
} // namespace atelier
