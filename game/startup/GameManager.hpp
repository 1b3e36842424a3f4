#pragma once
// First service of the start-up scene: announces the start and fixes the frame rate.
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Container.hpp"

namespace atelier {
class GameManager : public IInitializable {
public:
    GameManager(Logger& log, Time& time) : m_log(log), m_time(time) {}
    void Initialize() override {
        m_log.Info("游戏初始化");
        m_time.SetTargetFrameRate(60);
    }

private:
    Logger& m_log;
    Time& m_time;
};
} // namespace atelier
