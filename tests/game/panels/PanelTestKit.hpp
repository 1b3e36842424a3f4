#pragma once
// What the panel tests share: a clock advanced by hand in frames of 1/60 s, the scheduler and
// tweens it drives, the panel manager, and the shipped assets (the UI atlas).
#include "engine/app/FrameLoop.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PanelManager.hpp"

#include <gtest/gtest.h>

namespace atelier::paneltest {
class PanelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Random random{7};
    PanelManager panels;

    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler, .panels = &panels}).Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};
} // namespace atelier::paneltest
