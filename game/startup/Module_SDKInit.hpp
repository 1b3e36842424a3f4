#pragma once
// The advertising and analytics kits start themselves; this only marks the moment in the log.
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"

namespace atelier {
class Module_SDKInit : public IInitializable {
public:
    explicit Module_SDKInit(Logger& log) : m_log(log) {}
    void Initialize() override { m_log.Info("SDK初始化"); }

private:
    Logger& m_log;
};
} // namespace atelier
