#pragma once
// The main scene of a gluing level (shared by the gluing tests and the gluing benchmark): the
// fur-step world with the gluing builder plugged in (its physics also holds the glued strands to
// the strip), plus what the tests read of the strip and the peel.
#include "game/content/Module_DataInGame.hpp"
#include "game/play/sticky/GlueAnimator.hpp"
#include "game/play/sticky/PlayProcessState_Sticky.hpp"
#include "game/play/sticky/StickyAssets.hpp"
#include "game/play/sticky/StickyCreate.hpp"
#include "game/play/sticky/StickyFacade.hpp"
#include "game/play/sticky/StickyFurCollider.hpp"
#include "game/play/sticky/StickyView.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_OpenTutorialsPanel.hpp"
#include "game/types/events/Event_Animator_GlueChange.hpp"
#include "tests/game/play/fur/FurStepWorld.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace atelier::stickytest {
using furtest::Entry;
using furtest::RecordingSwitch;

struct StickyStepTraits {
    using State = PlayProcessState_Sticky;
    using Settings = PlayProcessState_StickySettings;
    using Facade = StickyFacade;
    using Create = StickyCreate;
    using Strand = StickyFurCollider;
    static constexpr const char* Steps = "9+1_1";
    static void RegisterAssets(AssetCache& cache) { RegisterStickyAssets(cache); }
    template <class W> static ModelFacade& Helper(W& w) { return w.modelFacade; }
    template <class W> static std::unique_ptr<State> MakeState(W& w) {
        return std::make_unique<State>(w.bus, w.scheduler, w.tweens, w.settings, w.facade, w.levelFacade, w.input,
                                       w.modelFacade, w.inGame, w.effect, w.audio, w.random, w.physics, w.stage, w.layers,
                                       w.logger);
    }
};

struct StickyWorld : furtest::FurStepWorld<StickyStepTraits> {
    explicit StickyWorld(std::string steps = StickyStepTraits::Steps) : FurStepWorld(std::move(steps)) {
        m_watch += bus.Subscribe<Event_Animator_GlueChange>([this](const Event_Animator_GlueChange& e) { glueStates.push_back(e.m_State); });
        m_watch += bus.Subscribe<Event_OpenTutorialsPanel>([this](const Event_OpenTutorialsPanel&) { ++tutorialsOpened; });
        m_watch += bus.Subscribe<Event_CloseTutorialsPanel>([this](const Event_CloseTutorialsPanel&) { ++tutorialsClosed; });
        m_watch += inGame.StepComplete().Subscribe([this](const bool& c) {
            if (c) completeAt.push_back(time.TimeSinceStart());
        });
    }

    Vec3 GunGrip() const { return TouchAt(facade.View()->mAll->TransformPoint(Vec3(0, -0.03f, -0.01f))); }
    int Glued() const {
        int n = 0;
        for (StickyFurCollider* s : Strands()) n += s->m_added.Value() ? 1 : 0;
        return n;
    }
    // A drag straight down from `from` by `pixels` (the finger stays down at the end).
    void DragDown(const Vec3& from, float pixels, int frames = 20) {
        Down(from);
        for (int i = 1; i <= frames; ++i) MoveTo(from - Vec3(0, pixels * static_cast<float>(i) / frames, 0));
    }
    // Glues `n` strands as the spray would (each is counted by the state).
    void Glue(int n) { Cover(n); }

    std::vector<double> completeAt;
    std::vector<GlueAnimatorStates> glueStates;
    int tutorialsOpened = 0, tutorialsClosed = 0;
};
} // namespace atelier::stickytest
