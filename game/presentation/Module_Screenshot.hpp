#pragma once
// Takes the success screen's photo of the customer: puts the photo camera where the level's work
// shows best, renders it once into an image of its own and hands back the pixels as a texture.
// The back end does the drawing, so a headless run gets a plain image of the requested size.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

#include <memory>
#include <string_view>

namespace atelier {
class Camera;
class LevelFacade;
class RenderBackend;

class Module_Screenshot {
public:
    // Where the photo camera stands: world position and world Euler rotation in degrees.
    struct CapturePose {
        Vec3 position{0};
        Vec3 rotation{0};
        bool operator==(const CapturePose&) const = default;
    };

    Module_Screenshot(RenderBackend& renderer, LevelFacade& levelFacade);

    // Places `camera` by the current level (below), switches it on, renders it into a
    // renderWidth × renderHeight image, reads the lower-left readWidth × readHeight pixels into a
    // new RGB texture (no mipmaps) and switches the camera off again, also when the back end
    // refuses the sizes. The path and the second camera play no part.
    std::shared_ptr<Texture> CaptureCamera(std::string_view path, Camera& camera, Camera* secondCamera,
                                           int renderWidth, int renderHeight, int readWidth, int readHeight);

    // By the level's last step code: the nail close-up for 8, the body part of the hair patch
    // (the fur step's first target, 1 to 7) for 9 and 10, the customer's upper body otherwise.
    static CapturePose CapturePlacement(int lastStepCode, int firstTarget);

private:
    CapturePose M_currentPlacement() const;

    RenderBackend& m_renderer;
    LevelFacade& m_levelFacade;
};
} // namespace atelier
