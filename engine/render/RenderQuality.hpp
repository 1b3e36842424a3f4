#pragma once
// How much the renderer spends on a frame. High is the reference look (the one screenshots are
// compared against); medium and low trade shadow sharpness and, in a window, pixels for speed so a
// machine without a GPU still plays smoothly. `auto` starts high and lets QualityGovernor step down
// (and back up) from the wall time of the frames actually drawn.
#include "engine/render/RenderSettings.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace atelier {
enum class RenderQuality { Low, Medium, High };

std::string_view ToString(RenderQuality quality);
// "low", "medium" or "high"; nothing for anything else.
std::optional<RenderQuality> ParseRenderQuality(std::string_view text);

// Writes the level's shadow map size, shadow filter and window resolution into the settings; the
// values the game turns per level (shadow distance, ambient) are left alone.
void ApplyRenderQuality(RenderSettings& settings, RenderQuality quality);

// Picks the level from the wall time of drawn frames, against a frame budget. It looks at the
// median of a window of frames (one slow frame, a level loading, moves nothing), steps down when
// the median is over the budget (two levels at once when it is far over), and steps back up only
// when the median leaves plenty of room and the level above has not been left for being slow
// before, so it never swings back and forth.
class QualityGovernor {
public:
    struct Tuning {
        double budgetMs = 1000.0 / 30.0;
        int windowFrames = 30;     // frames per judgement
        int settleFrames = 5;      // frames ignored after a change (new shadow map, new frame size)
        double downAbove = 0.9;    // of the budget: step down over this median
        double farAbove = 2.0;     // of the budget: step down two levels over this
        double upBelow = 0.35;     // of the budget: step up under this median
    };
    explicit QualityGovernor(RenderQuality start = RenderQuality::High) : QualityGovernor(start, Tuning{}) {}
    QualityGovernor(RenderQuality start, Tuning tuning);

    // One drawn frame took this long; returns the new level when it changes.
    std::optional<RenderQuality> Frame(double wallMs);
    RenderQuality Current() const { return m_current; }

private:
    Tuning m_tuning;
    RenderQuality m_current;
    std::vector<double> m_window;
    int m_settle = 0;
    bool m_leftForSlowness[3] = {false, false, false};
};
} // namespace atelier
