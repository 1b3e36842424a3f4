#pragma once
// Plays a nail-dyeing step as a player would, looking at the screen through the main camera: press
// the drill's grip, drag it (the drill rides 20 % of the screen above the finger) over each piece
// of the old nail until it breaks off, let go; then tap the first polish of the chooser and hold a
// finger on the nail until the step completes.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"

namespace atelier {
class Camera;
class DyeNailsFacade;
class Input;
class Module_DataInGame;
class PanelManager;
class SequenceScheduler;

class DyeNailsAutoplay {
public:
    static constexpr int Finger = 0;
    static constexpr float StageTimeout = 20.0f; // seconds any one wait may take before the player gives up
    static constexpr float PieceTimeout = 1.5f;

    struct Services {
        SequenceScheduler& scheduler;
        Input& input;
        PanelManager& panels;
        Camera& camera;
        DyeNailsFacade& facade;
        Module_DataInGame& dataInGame;
    };
    static Sequence PlayIE(Services s);

    // The finger position (touch pixels, y up) that puts the drill on `world`.
    static Vec2 FingerFor(const Camera& camera, const Vec3& world);
    // A world point on the touch screen (y up).
    static Vec2 TouchOf(const Camera& camera, const Vec3& world);
};
} // namespace atelier
