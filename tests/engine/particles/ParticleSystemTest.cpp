// Emission, lifecycle, simulation space, draw list and determinism of ParticleSystem. Contacts
// (collision and trigger modules) are in ParticleSystemContactsTest.cpp.
#include "ParticleTestKit.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace atelier;
using namespace atelier::particles_test;

namespace {
class ParticleSystemTest : public ParticleFixture {};

// Rounds rather than truncates, so a product that lands just under a whole number still gives the
// full count: 0.25 s is 15 frames, 12 s is 720.
int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }

struct RateCase {
    float rate;
    float seconds;
    std::size_t expected;
};

class ParticleSystemRateTest : public ParticleFixture, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ParticleSystemRateTest, EmitsRateTimesSeconds) {
    const RateCase c = GetParam();
    ParticleSystem& ps = Emitter();
    ps.Emission().rateOverTime = c.rate;
    ps.Main().maxParticles = 100000;
    ps.Main().startLifetime = 100.0f;
    Frames(FramesFor(c.seconds));
    EXPECT_EQ(ps.ParticleCount(), c.expected) << c.rate << "/s for " << c.seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleSystemRateTest,
                         ::testing::Values(RateCase{10, 1, 10}, RateCase{30, 2, 60}, RateCase{5, 0.5f, 2},
                                           RateCase{100, 0.25f, 25}, RateCase{1500, 1, 1500}, RateCase{0, 1, 0},
                                           // Past the first cycle of 10 s: a loop keeps the rate.
                                           RateCase{3, 12, 36}));

// Burst fields are time, count, cycles and interval. Particles live 10 s here, so counts only
// grow: 5 from the first burst, 8 and 11 after the two rounds of the second, 16 when the next
// cycle fires the first again. By frame 100 both later rounds have come back (1.505 s is in frame
// 91, 1.605 s in frame 97), which makes 22. No checkpoint sits on frames 60 or 61, where float
// rounding of the summed time could put the cycle change on either side.
TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesRepeatAndComeBackEachCycle) {
    ParticleSystem& ps = Emitter();
    ps.Main().duration = 1.0f;
    ps.Emission().bursts = {ParticleBurst{0.0f, 5, 1, 0.01f}, ParticleBurst{0.505f, 3, 2, 0.1f}};
    struct Checkpoint {
        int frames; // total frames run
        std::size_t count;
    };
    // 0.505 s is in frame 31, its repeat 0.605 s in frame 37; the next cycle starts about frame 61.
    const Checkpoint checks[] = {{1, 5}, {30, 5}, {31, 8}, {36, 8}, {37, 11}, {59, 11}, {62, 16}, {100, 22}};
    int ran = 0;
    for (const Checkpoint& c : checks) {
        // The table holds totals, so only the difference to the previous checkpoint is run.
        Frames(c.frames - ran);
        ran = c.frames;
        EXPECT_EQ(ps.ParticleCount(), c.count) << "after frame " << c.frames;
    }
}

// Emission ends at 0.5 s, which is frame 30, while the youngest particles have up to 0.25 s, or 15
// frames, left. That is why IsPlaying outlasts IsEmitting and why 16 more frames are enough to end
// it.
TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingAfterItsDuration) {
    ParticleSystem& ps = Emitter();
    ps.Main().looping = false;
    ps.Main().duration = 0.5f;
    ps.Main().startLifetime = 0.25f;
    ps.Emission().rateOverTime = 20;
    ps.Emission().bursts = {ParticleBurst{0.0f, 4, 1, 0.01f}};
    Frames(30);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()) << "the last particles still live";
    Frames(16);
    EXPECT_FALSE(ps.IsPlaying());
    ps.Play();
    Frame();
    // One frame at 20/s is a third of a particle, so exactly 4 can only be the burst.
    EXPECT_EQ(ps.ParticleCount(), 4u) << "Play starts a new cycle, burst included";
}

// Each rate applies from the frame after it is set, and particles already out stay: 10 + 60 = 70,
// then nothing more at rate 0. NaN needs its own case because a plain "less than 0" test is false
// for it.
TEST_F(ParticleSystemTest, ChangingTheRateWhilePlayingTakesEffectAtOnce) {
    ParticleSystem& ps = Emitter();
    ps.SetEmissionRate(10);
    Frames(60);
    ASSERT_EQ(ps.ParticleCount(), 10u);
    ps.SetEmissionRate(60);
    Frames(60);
    EXPECT_EQ(ps.ParticleCount(), 70u);
    ps.SetEmissionRate(0);
    Frames(60);
    EXPECT_EQ(ps.ParticleCount(), 70u);
    EXPECT_THROW(ps.SetEmissionRate(-1), std::invalid_argument);
    EXPECT_THROW(ps.SetEmissionRate(std::nanf("")), std::invalid_argument);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndIsPlayingEndsWithTheLongestLife) {
    ParticleSystem& ps = Emitter();
    // The shortest life equals the 30 frames run before Stop, so the particles stopped with have
    // mixed time left.
    ps.Main().startLifetime = ParticleFloat::Between(0.5f, 1.5f);
    ps.Emission().rateOverTime = 40;
    Frames(30);
    ps.Stop();
    const std::size_t atStop = ps.ParticleCount();
    ASSERT_GT(atStop, 10u);
    float longest = 0;
    // What counts is the time left, not the full lifetime: an early particle with a long life may
    // die before a late one with a shorter life.
    for (const Particle& p : ps.Particles()) longest = std::max(longest, p.lifetime - p.age);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());

    int frames = 0;
    std::size_t previous = atStop;
    // The bound of 200 frames, about 3.3 s, is well past the longest life of 1.5 s. It turns a
    // system that never ends into a failed check instead of a hang.
    while (ps.IsPlaying() && frames < 200) {
        Frame();
        ++frames;
        EXPECT_LE(ps.ParticleCount(), previous) << "no new particles after Stop";
        previous = ps.ParticleCount();
    }
    EXPECT_FALSE(ps.IsPlaying());
    // Particles die only on a frame step, so the measured end may differ from the exact life by up
    // to one frame.
    EXPECT_NEAR(frames * kFrame, longest, kFrame + 1e-4f) << "playing ends when the longest-lived particle dies";
    EXPECT_TRUE(ps.GetNode().GetComponent<ParticleRenderer>()->Particles().empty());
}

// Clear differs from Stop: it empties the particles and the renderer's draw list without waiting
// for a frame, yet playback continues. At 60/s, one a frame, the next 30 frames bring 30 new ones.
TEST_F(ParticleSystemTest, ClearRemovesParticlesAtOnceAndEmissionGoesOn) {
    ParticleSystem& ps = Emitter();
    ps.Emission().rateOverTime = 60;
    Frames(30);
    ASSERT_EQ(ps.ParticleCount(), 30u);
    ps.Clear();
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.GetNode().GetComponent<ParticleRenderer>()->Particles().empty());
    EXPECT_TRUE(ps.IsPlaying());
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 30u);
}

// The burst alone, 20, is over the cap, and the rate would add about 50 more. With a 10 s life no
// particle dies to make room, so the count has to stay at exactly 7.
TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& ps = Emitter();
    ps.Main().maxParticles = 7;
    ps.Emission().bursts = {ParticleBurst{0.0f, 20, 1, 0.01f}};
    ps.Emission().rateOverTime = 100;
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 7u);
}

// Adding the component does not start it: playOnAwake is read later, so a caller can still change
// it after AddComponent. The checks after SetActive run without a frame between, so stopping,
// clearing and restarting must happen inside that call.
TEST_F(ParticleSystemTest, PlayOnAwakeWaitsForStartAndFollowsTheNodesActivity) {
    Node& n = scene.CreateNode("fx");
    auto& quiet = n.AddComponent<ParticleSystem>(std::uint64_t{1});
    quiet.Main().playOnAwake = false; // set right after creation: still honoured
    Node& m = scene.CreateNode("fx2");
    auto& loud = m.AddComponent<ParticleSystem>(std::uint64_t{1});
    loud.Emission().rateOverTime = 60;
    Frames(10);
    EXPECT_FALSE(quiet.IsPlaying());
    EXPECT_TRUE(loud.IsEmitting());
    EXPECT_EQ(loud.ParticleCount(), 10u);

    m.SetActive(false);
    EXPECT_FALSE(loud.IsPlaying()) << "disabling stops and clears";
    EXPECT_EQ(loud.ParticleCount(), 0u);
    m.SetActive(true);
    EXPECT_TRUE(loud.IsEmitting()) << "enabled again, it plays again";
}

struct SpaceCase {
    ParticleSimulationSpace space;
    bool followsEmitter;
};

class ParticleSystemSpaceTest : public ParticleFixture, public ::testing::WithParamInterface<SpaceCase> {};

// With zero start speed and a single burst, the emitter's move is the only thing that can shift a
// particle. Local ones go along from x = 1 to x = 4, world ones stay at x = 1. WorldPosition has
// to give world coordinates in both spaces.
TEST_P(ParticleSystemSpaceTest, MovingTheEmitterMovesOnlyLocalParticles) {
    ParticleSystem& ps = Emitter("emitter", Vec3(1, 2, 3));
    ps.Main().simulationSpace = GetParam().space;
    ps.Main().startSpeed = 0.0f;
    ps.Emission().bursts = {ParticleBurst{0.0f, 3, 1, 0.01f}};
    Frame();
    ASSERT_EQ(ps.ParticleCount(), 3u);
    for (const Particle& p : ps.Particles()) EXPECT_NEAR(glm::distance(ps.WorldPosition(p), Vec3(1, 2, 3)), 0.0f, 1e-4f);

    ps.GetNode().SetLocalPosition(Vec3(4, 2, 3));
    Frame();
    const Vec3 expected = GetParam().followsEmitter ? Vec3(4, 2, 3) : Vec3(1, 2, 3);
    for (const Particle& p : ps.Particles()) EXPECT_NEAR(glm::distance(ps.WorldPosition(p), expected), 0.0f, 1e-4f);
    for (const ParticleDraw& d : ps.GetNode().GetComponent<ParticleRenderer>()->Particles())
        EXPECT_NEAR(glm::distance(d.position, expected), 0.0f, 1e-4f) << "the draw list is in world space";
}

INSTANTIATE_TEST_SUITE_P(Spaces, ParticleSystemSpaceTest,
                         ::testing::Values(SpaceCase{ParticleSimulationSpace::Local, true},
                                           SpaceCase{ParticleSimulationSpace::World, false}));

// The emitter jumps from x = 0 to x = 1 between two frames. The ten particles of the second frame
// must be spread along that path, not heaped at its end.
TEST_F(ParticleSystemTest, AWorldSpaceEmitterMovingDuringAFrameLeavesATrail) {
    ParticleSystem& ps = Emitter();
    ps.Main().simulationSpace = ParticleSimulationSpace::World;
    ps.Main().startSpeed = 0.0f;
    ps.Emission().rateOverTime = 600; // ten a frame
    Frame();
    ps.GetNode().SetLocalPosition(Vec3(1, 0, 0));
    Frame();
    // The extremes start swapped, so if the second frame emits nothing, both checks below fail
    // instead of passing on no data.
    float lo = 1, hi = 0;
    for (const Particle& p : ps.Particles()) {
        if (p.id <= 10) continue; // the first frame's
        lo = std::min(lo, p.position.x);
        hi = std::max(hi, p.position.x);
    }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST_F(ParticleSystemTest, ConeDirectionsStayWithinTheAngleAroundTheEmittersForward) {
    ParticleSystem& ps = Emitter();
    ps.GetNode().SetLocalEulerDegrees(Vec3(0, 90, 0)); // forward = +x
    // In world space the velocities can be compared directly with the node's world forward; local
    // ones would not carry the 90 degree turn.
    ps.Main().simulationSpace = ParticleSimulationSpace::World;
    ps.Main().startSpeed = 2.0f;
    ps.Shape().enabled = true;
    ps.Shape().type = ParticleShapeType::Cone;
    ps.Shape().angle = 30.0f;
    ps.Shape().radius = 0.1f;
    ps.Main().maxParticles = 2000;
    // Emit creates the particles at once, so their velocities are still the start values and no
    // frame is needed.
    ps.Emit(1000);
    const Vec3 forward = ps.GetNode().Forward();
    float widest = 0;
    for (const Particle& p : ps.Particles()) {
        // The clamp matters because the dot product of two normalised float vectors can come out
        // slightly above 1, for which acos returns NaN.
        const float angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(p.velocity), forward), -1.0f, 1.0f)));
        widest = std::max(widest, angle);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
    }
    EXPECT_LE(widest, 30.0f + 1e-3f);
    EXPECT_GT(widest, 28.0f) << "the cone is filled out to its angle";
}

// After 30 frames the particle is half-way through its 1 s life, so alpha going from 1 to 0 is at
// 0.5. The gradient multiplies the start colour and does not replace it: green stays 0.5 although
// the gradient's end is 1. Size comes to 0.5 × 0.5 × 2 = 0.5.
TEST_F(ParticleSystemTest, OverLifetimeGradientsReachTheDrawList) {
    ParticleSystem& ps = Emitter();
    ps.GetNode().SetLocalScale(Vec3(2));
    ps.Main().startLifetime = 1.0f;
    ps.Main().startSize = 0.5f;
    ps.SetStartColor(Color(1, 0.5f, 0, 1));
    ps.ColorOverLifetime().enabled = true;
    ps.ColorOverLifetime().end = Color(1, 1, 1, 0);
    ps.SizeOverLifetime().enabled = true;
    ps.SizeOverLifetime().end = 0.0f;
    ps.Emit(1);
    Frames(30);
    const auto& draws = ps.GetNode().GetComponent<ParticleRenderer>()->Particles();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].color.a, 0.5f, 1e-3f);
    EXPECT_NEAR(draws[0].color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(draws[0].size, 0.5f * 0.5f * 2.0f, 1e-3f) << "start size × half-way size × emitter scale";
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsARunExactly) {
    // Nearly every start value is drawn from a range, so one random draw more, fewer or in another
    // order shows up in the comparison. Lives of 0.2 to 0.8 s also make particles die and be
    // replaced within the 60 frames.
    auto configure = [](ParticleSystem& ps) {
        ps.Main().startSpeed = ParticleFloat::Between(1, 3);
        ps.Main().startLifetime = ParticleFloat::Between(0.2f, 0.8f);
        ps.Main().startSize = ParticleFloat::Between(0.1f, 0.3f);
        ps.Main().startColor = ParticleColor::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
        ps.Main().gravityModifier = 0.5f;
        ps.Shape().enabled = true;
        ps.Shape().randomizeDirection = 0.3f;
        ps.Emission().rateOverTime = 50;
    };
    auto run = [&](std::uint64_t seed) {
        Scene s("run", 0);
        auto& ps = s.CreateNode("fx").AddComponent<ParticleSystem>(world, seed);
        configure(ps);
        for (int i = 0; i < 60; ++i) {
            s.Update(kFrame);
            s.LateUpdate(kFrame);
        }
        // Returns a copy, because the scene and its system are destroyed when the lambda ends.
        return std::vector<Particle>(ps.Particles().begin(), ps.Particles().end());
    };
    const auto a = run(42), b = run(42), c = run(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Compared with exact equality on purpose: the same seed must repeat every bit, not just come
    // close.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].startColor, b[i].startColor);
        EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    }
    bool differs = a.size() != c.size();
    // The loop runs only when the sizes match, which keeps c[i] in range.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].position != c[i].position;
    EXPECT_TRUE(differs) << "another seed gives another run";
}

// Settings are plain fields that accept any value, so the rejection comes from Play. Its message
// must name both the offending value and the node, so that a user can find the system. A burst
// with 0 cycles repeats without end and therefore needs an interval above 0.
TEST_F(ParticleSystemTest, SettingsThatCannotRunAreRejectedWithTheirValue) {
    struct Bad {
        const char* what;
        std::function<void(ParticleSystem&)> set;
        const char* fragment;
    };
    const Bad cases[] = {
        {"zero duration", [](ParticleSystem& p) { p.Main().duration = 0; }, "duration 0"},
        {"negative max", [](ParticleSystem& p) { p.Main().maxParticles = -1; }, "max particles -1"},
        {"negative rate", [](ParticleSystem& p) { p.Emission().rateOverTime = -2; }, "emission rate -2"},
        {"endless burst without interval",
         [](ParticleSystem& p) { p.Emission().bursts = {ParticleBurst{0, 1, 0, 0}}; }, "interval above 0, got 0"},
    };
    for (const Bad& c : cases) {
        Scene s("bad", 0);
        auto& ps = s.CreateNode("fx").AddComponent<ParticleSystem>(std::uint64_t{1});
        ps.Main().playOnAwake = false;
        // Stands outside the try block: a throw from the assignment itself would fail the test.
        c.set(ps);
        try {
            ps.Play();
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("'fx'"), std::string::npos) << e.what();
        }
    }
    Scene s("bad", 0);
    auto& noWorld = s.CreateNode("spray").AddComponent<ParticleSystem>(std::uint64_t{1});
    noWorld.Collision().enabled = true;
    EXPECT_THROW(noWorld.Play(), std::logic_error) << "collisions need a physics world";
    // A negative count is reported as such even while collisions are still enabled without a
    // world.
    EXPECT_THROW(noWorld.Emit(-1), std::invalid_argument);
}
} // namespace
