#pragma once
// The behaviour on the spray tool ("Paint_Base"): the draggable can, its visual node with the can
// model, the logic painter shown while the can is held, the spray mist and the screen-hit painter
// that puts the colour where the finger (moved by the touch offset) points. It applies the colour
// the player chooses, runs the spray sound and vibration while the mist plays, and shakes the can
// now and then to draw the eye.
#include "engine/core/Math.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace atelier {
class AssetCache;
class AudioPlayer;
class AudioSource;
class Camera;
class DecalPainter;
class EventBus;
class LevelFacade;
class MeshRenderer;
class Node;
class PaintFacade;
class ParticleSystem;
class PhysicsWorld;
class PlayerInputState;
class ResourceLoader;
class ScreenHitPainter;
class SequenceScheduler;
class Time;
class TweenManager;
struct Module_LayerIndex;
struct PlayProcessState_PaintSettings;

class PaintView final : public Component {
public:
    // The painted point lies this share of the screen height below the finger.
    static constexpr float TouchOffsetShare = -0.234f;
    static constexpr const char* SpraySound = "喷_AudBb";

    struct Services {
        EventBus& bus;
        SequenceScheduler& scheduler;
        TweenManager& tweens;
        AssetCache& cache;
        AudioPlayer& audio;
        LevelFacade& levelFacade;
        PaintFacade& facade;
        PhysicsWorld& physics;
        Camera& camera;
        const Time& time;
        PlayerInputState& input;
        const Module_LayerIndex& layers;
        const PlayProcessState_PaintSettings& settings;
        float vibrationInterval;
        Vec2 screenSize;
    };

    explicit PaintView(Services services);
    ~PaintView() override;

    // Set up once instantiated under the tools' parent: finds its parts, registers in the facade,
    // rests the can and calls `endCreate` (the builder's EndCreatePaint).
    void Setup(const std::function<void(PaintView&)>& endCreate);

    // Parts (set from the template in Setup; paintMeshRender by the builder).
    Node* paintModelObj = nullptr;
    Node* onlyModel = nullptr;
    Node* paintSphereLogicObj = nullptr;
    MeshRenderer* paintMeshRender = nullptr;
    std::vector<ParticleSystem*> particlesOnlyShow;
    DecalPainter* paintDecal = nullptr;
    ScreenHitPainter* hitScreen = nullptr;

    // The state's flags: the mist plays; the logic painter shows and the painter paints the cloth.
    void SetSpraying(bool on);
    void SetPainting(bool on);
    // The attention shake of the can model.
    void Shake();
    bool IsShaking() const;

    // The colour number of the last choice (0 before any).
    int ChosenColour() const { return m_chosen; }
    bool IsSoundOn() const { return m_sound != nullptr; }

protected:
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void M_choose(int index);
    void M_soundOn(bool on);
    void M_aimSpray();
    Sequence ShakeIE();

    Services m_s;
    std::unique_ptr<ResourceLoader> m_loader;
    std::shared_ptr<AudioSource> m_sound;
    Node* m_sprayPoint = nullptr;
    int m_chosen = 0;
    bool m_wasSpraying = false;
    Disposable m_choice;
    Disposable m_vibration;
    Disposable m_shake;
    bool m_shaking = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    std::weak_ptr<const void> m_facadeLife;
};
} // namespace atelier
