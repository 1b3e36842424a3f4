#pragma once
// The main scene of a shaving level (shared by the shaving tests and the shaving benchmark): the
// fur-step world with the shaving builder plugged in, plus the razor's own helpers.
#include "game/play/shave/IShaveView.hpp"
#include "game/play/shave/PlayProcessState_Shave.hpp"
#include "game/play/shave/ShaveAssets.hpp"
#include "game/play/shave/ShaveCreate.hpp"
#include "game/play/shave/ShaveFacade.hpp"
#include "game/play/shave/ShaveFurCollider.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"
#include "tests/game/play/fur/FurStepWorld.hpp"

#include <memory>
#include <string>
#include <utility>

namespace atelier::shavetest {
using furtest::Entry;
using furtest::RecordingSwitch;

struct ShaveStepTraits {
    using State = PlayProcessState_Shave;
    using Settings = PlayProcessState_ShaveSettings;
    using Facade = ShaveFacade;
    using Create = ShaveCreate;
    using Strand = ShaveFurCollider;
    static constexpr const char* Steps = "10+1_1";
    static void RegisterAssets(AssetCache& cache) { RegisterShaveAssets(cache); }
    template <class W> static FurCreate& Helper(W& w) { return w.furCreate; }
    template <class W> static std::unique_ptr<State> MakeState(W& w) {
        return std::make_unique<State>(w.bus, w.scheduler, w.tweens, w.time, w.settings, w.facade, w.levelFacade, w.input,
                                       w.modelFacade, w.inGame, w.effect, w.audio, w.physics, w.stage, w.layers);
    }
};

struct ShaveWorld : furtest::FurStepWorld<ShaveStepTraits> {
    explicit ShaveWorld(std::string steps = ShaveStepTraits::Steps) : FurStepWorld(std::move(steps)) {}

    Vec3 ToolGrip(IShaveView& tool) const { return TouchAt(tool.m_All->TransformPoint(Vec3(0, -0.09f, 0.01f))); }
    // Foams `n` strands as the spray would (each is counted by the state).
    void Foam(int n) { Cover(n); }
    void Shave(int n) {
        for (ShaveFurCollider* s : Strands()) {
            if (n <= 0) break;
            if (s->GetNode().Parent()->IsDestroyPending()) continue;
            s->M_Destroy();
            --n;
        }
    }
};
} // namespace atelier::shavetest
