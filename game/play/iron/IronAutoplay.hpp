#pragma once
// Plays an ironing step as a player would: the finger picks the iron up where it rests, then
// presses the garment in vertical strokes a little right of her middle, swinging out to the right
// between strokes so that she turns under the iron, column after column, round and round, until
// the step completes by itself. Should it not within a few turns, the iron is put down and Next is
// pressed, as a player who has had enough would.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"

#include <optional>

namespace atelier {
class Application;
class Camera;
class IronFacade;
class LevelFacade;
class ModelFacade;
class Module_DataInGame;

class IronAutoplay {
public:
    static constexpr int Finger = 0;
    static constexpr int MaxColumns = 45;

    struct ScreenBox {
        Vec2 min{0}, max{0}; // touches' pixels, y up
    };
    // Where the garment's pieces lie on the screen (their bounds through the camera), or nothing.
    static std::optional<ScreenBox> GarmentBox(const Camera& camera, const ModelFacade& models);
    // Where the iron stands on the screen (touch pixels, y up), or nothing.
    static std::optional<Vec2> IronPoint(const Camera& camera, const IronFacade& iron);

    static Sequence PlayIE(Application& app, Camera& camera, IronFacade& iron, ModelFacade& models,
                           Module_DataInGame& dataInGame, LevelFacade& level);
};
} // namespace atelier
