#include "engine/render/RenderQuality.hpp"

#include <algorithm>

namespace atelier {
namespace {
struct Profile {
    int shadowMapSize;
    int shadowFilterTaps;
    float windowResolution;
};
// High: the reference look. Medium: half the shadow map's side and 2 × 2 filter taps, a softer
// edge at about half the cost of the filter. Low: one filtered tap (the hardware still blends
// 2 × 2 texels) and, in a window, the world drawn at three quarters of the window's size and
// scaled up under a sharp UI. On a software GL driver the filter taps are most of a frame's cost.
constexpr Profile kProfiles[] = {
    {1024, 1, 0.75f}, // low
    {1024, 2, 1.0f},  // medium
    {2048, 3, 1.0f},  // high
};
} // namespace

std::string_view ToString(RenderQuality quality) {
    switch (quality) {
    case RenderQuality::Low: return "low";
    case RenderQuality::Medium: return "medium";
    case RenderQuality::High: return "high";
    }
    return "high";
}

std::optional<RenderQuality> ParseRenderQuality(std::string_view text) {
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (text == ToString(q)) return q;
    return std::nullopt;
}

void ApplyRenderQuality(RenderSettings& settings, RenderQuality quality) {
    const Profile& p = kProfiles[static_cast<int>(quality)];
    settings.shadowMapSize = p.shadowMapSize;
    settings.shadowFilterTaps = p.shadowFilterTaps;
    settings.windowResolution = p.windowResolution;
}

QualityGovernor::QualityGovernor(RenderQuality start, Tuning tuning) : m_tuning(tuning), m_current(start) {
    m_window.reserve(static_cast<std::size_t>(std::max(1, m_tuning.windowFrames)));
}

std::optional<RenderQuality> QualityGovernor::Frame(double wallMs) {
    if (m_settle > 0) {
        --m_settle;
        return std::nullopt;
    }
    m_window.push_back(wallMs);
    if (static_cast<int>(m_window.size()) < std::max(1, m_tuning.windowFrames)) return std::nullopt;
    auto mid = m_window.begin() + static_cast<std::ptrdiff_t>(m_window.size() / 2);
    std::nth_element(m_window.begin(), mid, m_window.end());
    const double median = *mid;
    m_window.clear();

    const int level = static_cast<int>(m_current);
    int next = level;
    if (median > m_tuning.budgetMs * m_tuning.farAbove) next = level - 2;
    else if (median > m_tuning.budgetMs * m_tuning.downAbove) next = level - 1;
    else if (median < m_tuning.budgetMs * m_tuning.upBelow && level < 2 && !m_leftForSlowness[level + 1])
        next = level + 1;
    next = std::clamp(next, 0, 2);
    if (next == level) return std::nullopt;
    if (next < level) m_leftForSlowness[level] = true;
    m_current = static_cast<RenderQuality>(next);
    m_settle = m_tuning.settleFrames;
    return m_current;
}
} // namespace atelier
