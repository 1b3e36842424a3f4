#pragma once
// Takes the success screen's photo of the customer: puts the photo camera where the level's work
// shows best, renders it once into an image of its own and hands back the pixels as a texture.
// The back end does the drawing, so a headless run gets a plain image of the requested size.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"
#include "game/play/StepDescriptor.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class Camera;
class LevelFacade;
class RenderBackend;
class StepRegistry;

class Module_Screenshot {
public:
    // Where the photo camera stands: world position and world Euler rotation in degrees.
    using CapturePose = StepPhotoPose;

    Module_Screenshot(RenderBackend& renderer, LevelFacade& levelFacade, const StepRegistry& steps);

    // Places `camera` by the current level (below), switches it on, renders it into a
    // renderWidth × renderHeight image, reads the lower-left readWidth × readHeight pixels into a
    // new RGB texture (no mipmaps) and switches the camera off again, also when the back end
    // refuses the sizes. The path and the second camera play no part.
    std::shared_ptr<Texture> CaptureCamera(std::string_view path, Camera& camera, Camera* secondCamera,
                                           int renderWidth, int renderHeight, int readWidth, int readHeight);

    // The customer's upper body: the photo of a level whose last step names no pose of its own.
    static constexpr CapturePose UpperBody{{0.03f, 101.13f, -0.98f}, {0, 0, 0}};
    // The pose the level's last step gives (its descriptor's PhotoPose), else the upper body.
    static CapturePose CapturePlacement(const StepDescriptor* lastStep, const LevelFacade& level);
    // The close-up of the hair patch on body part 1 to 7 (the customer stands in the shop at the
    // idle height); nullopt for another part.
    static std::optional<CapturePose> HairPatchPose(int bodyPart);
    // For the fur steps' PhotoPose: the hair patch of the level's last entry (its first target).
    static std::optional<CapturePose> LastEntryHairPatch(const LevelFacade& level);

private:
    CapturePose M_currentPlacement() const;

    RenderBackend& m_renderer;
    LevelFacade& m_levelFacade;
    const StepRegistry& m_steps;
};
} // namespace atelier
