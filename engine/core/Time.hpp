#pragma once
// Frame time: scaled and unscaled delta, time scale, frame count, target frame rate.
#include <cstdint>

namespace atelier {
class Time {
public:
    float DeltaTime() const { return m_delta * m_timeScale; }
    float UnscaledDeltaTime() const { return m_delta; }
    double TimeSinceStart() const { return m_time; }       // scaled game seconds
    double UnscaledTime() const { return m_unscaledTime; } // real seconds of frames
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale < 0 ? 0 : scale; }
    std::int64_t FrameCount() const { return m_frame; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }

    // Called once at the start of each frame by the frame loop.
    void BeginFrame(float unscaledDelta) {
        m_delta = unscaledDelta;
        m_time += static_cast<double>(unscaledDelta) * m_timeScale;
        m_unscaledTime += unscaledDelta;
        ++m_frame;
    }

private:
    float m_delta = 0;
    float m_timeScale = 1;
    double m_time = 0;
    double m_unscaledTime = 0;
    std::int64_t m_frame = 0;
    int m_targetFrameRate = -1;
};
} // namespace atelier
