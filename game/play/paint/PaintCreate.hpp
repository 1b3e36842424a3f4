#pragma once
// The level builder's spray-painting operations (step code "2"): ready the customer's garment for
// paint (SetPaintCloth) and put the spray tool beside her (CreatePaint, EndCreatePaint). Plugged
// into LevelCreate for code "2"; the targets and needs are read by the builder before.
#include "engine/core/Math.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"

#include <memory>
#include <string>

namespace atelier {
class AssetCache;
class AudioPlayer;
class Camera;
class EventBus;
class LevelCreate;
class LevelFacade;
class ModelFacade;
class Node;
class PaintFacade;
class PaintView;
class PhysicsWorld;
class PlayerInputState;
class SequenceScheduler;
class Time;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_PaintSettings;
struct StageRigObjects;

class PaintCreate final : public IInitializable {
public:
    static constexpr const char* BaseTemplate = "Paint_Base";
    static constexpr const char* CanTemplate = "Paint_1";
    // Seconds between readying the piece and watching it (the kit settles its textures first).
    static constexpr float CounterDelay = 0.1f;
    // Reference screen the touches and the painter's casts are measured on.
    static constexpr float ScreenWidth = 720, ScreenHeight = 1280;

    PaintCreate(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, AssetCache& cache,
                AudioPlayer& audio, PhysicsWorld& physics, const Time& time, LevelCreate& levelCreate,
                LevelFacade& levelFacade, ModelFacade& modelFacade, PaintFacade& facade, StageRigObjects& stage,
                PlayerInputState& input, const Module_LayerIndex& layers, const PlayProcessState_PaintSettings& settings);
    ~PaintCreate() override;

    // Plugs the step in for code "2".
    void Initialize() override;

    // Checks the step's colours, then readies the garment and lays out the tool. Throws
    // std::runtime_error naming level and entry for a step it cannot build.
    void Build();
    void SetPaintCloth();
    PaintView& CreatePaint();
    void EndCreatePaint(PaintView& view);

    // Where a touch on the customer is caught (her own node's body box, on the Model layer).
    static Node& TouchBody(Node& customerRoot, PhysicsWorld& physics, int modelLayer);

private:
    void M_checkNeeds() const;
    std::string M_where() const;
    Sequence SetPaintClothIE(Node* piece, std::weak_ptr<const void> life);

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    AssetCache& m_cache;
    AudioPlayer& m_audio;
    PhysicsWorld& m_physics;
    const Time& m_time;
    LevelCreate& m_levelCreate;
    LevelFacade& m_levelFacade;
    ModelFacade& m_modelFacade;
    PaintFacade& m_facade;
    StageRigObjects& m_stage;
    PlayerInputState& m_input;
    const Module_LayerIndex& m_layers;
    const PlayProcessState_PaintSettings& m_settings;
    Disposable m_cloth;
};
} // namespace atelier
