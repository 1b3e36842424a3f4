#pragma once
// Plays a step in which a tool is dragged over the customer's garment (spray-painting, pattern
// brushing, erasing) as a player would: press the tool, sweep the garment in rows so that the
// tool's working point (the finger moved by the painter's touch offset) passes over all of it,
// let go now and then, and hold left or right of the centre to turn her so every side is reached.
// Targets come from scene objects seen through the main camera; the paint is never read. The
// step ends by itself, or, for steps ended by Next, once the bar stops rising the player presses
// Next.
#include "engine/core/Math.hpp"
#include "engine/flow/Sequence.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace atelier {
class Application;
class Camera;
class Module_DataInGame;
class Node;

struct ToolSweepTarget {
    std::function<Node*()> tool;              // the pressable tool (null until it is built)
    std::function<std::vector<Node*>()> cloth; // the garment pieces to pass over
    float touchOffset = 0;                     // pixels the working point lies above the finger
    float rowStep = 40;                        // screen pixels between rows
    bool endsByNext = true;
    std::function<bool()> done;                // the step has ended (or will at once)
};

class ToolSweepAutoplay {
public:
    static constexpr int Finger = 0;
    static constexpr float ScreenWidth = 720, ScreenHeight = 1280;
    static constexpr float PixelsPerFrame = 26;
    static constexpr int MaxPasses = 14;
    static constexpr int StalledPasses = 2; // passes without a rise of the bar before Next
    static constexpr float NextWait = 5;    // seconds the Next button may take to come

    static Sequence PlayIE(Application& app, const Camera& camera, Module_DataInGame& dataInGame,
                           ToolSweepTarget target);

    // The garment's screen rectangle (min, max; y down) from its pieces' mesh bounds, or nullopt
    // when nothing of it is in front of the camera.
    struct Rect {
        Vec2 min{0}, max{0};
    };
    static std::optional<Rect> ScreenRect(const Camera& camera, const std::vector<Node*>& pieces);
};
} // namespace atelier
