/*
 * Checks the factories a container hands out: each Create builds a fresh object, joining the
 * caller's runtime arguments with services from the bindings, and passes ownership to the caller.
 * The fixture composes a root with the services and leaves a child open, holding one factory
 * restricted to StateFactory and one unrestricted. Each test that uses the child composes it
 * itself, after any bindings of its own.
 */
#include "engine/di/Container.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace atelier;
using ::testing::HasSubstr;

namespace {
struct Tools {};
struct StepSettings {
    float speed = 1;
};
// Implements IInitializable and counts the calls, which lets a test see that the container leaves
// a factory-made object alone.
struct StepState : IInitializable {
    StepState(Tools& t, const StepSettings& s) : tools(t), settings(s) {}
    void Initialize() override { ++initialized; }
    Tools& tools;
    const StepSettings& settings;
    int initialized = 0;
};
// Runtime arguments come first, the injected services after them.
struct StepView {
    // Factory<StepView, int, std::string> lists only the leading runtime parameters; Tools is
    // injected.
    StepView(int id, std::string label, Tools& t) : id(id), label(std::move(label)), tools(t) {}
    int id;
    std::string label;
    Tools& tools;
};
struct StateFactory {
    StateFactory(Factory<StepState>& states, Factory<StepView, int, std::string>& views)
        : states(states), views(views) {}
    Factory<StepState>& states;
    Factory<StepView, int, std::string>& views;
};
using ViewFactory = Factory<StepView, int, std::string>;

// Asks for the factory that only StateFactory may receive.
struct Intruder {
    explicit Intruder(Factory<StepState>& f) : states(f) {}
    Factory<StepState>& states;
};

class FactoryTest : public ::testing::Test {
protected:
    // The root must be composed before the child can be. The child is left uncomposed because
    // nothing can be bound after composition, and one test still adds Intruder.
    void SetUp() override {
        root.BindInstance(settings);
        root.Bind<Tools>();
        root.Compose();
        child.BindFactory<StepState>().OnlyFor<StateFactory>();
        child.BindFactory<StepView, int, std::string>();
        child.Bind<StateFactory>().AsSingleOwnType();
    }
    // The order of these three matters: they are destroyed in reverse, so the child goes before
    // its parent and the settings outlive both.
    StepSettings settings;
    Container root;
    Container child{&root};
};
} // namespace

TEST_F(FactoryTest, EachCreateMakesANewInjectedObjectTheContainerDoesNotCall) {
    child.Compose();
    StateFactory& f = child.Resolve<StateFactory>();
    std::unique_ptr<StepState> a = f.states.Create();
    std::unique_ptr<StepState> b = f.states.Create();
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(&a->tools, &root.Resolve<Tools>()) << "dependencies come from the parent through the child";
    EXPECT_EQ(&b->settings, &settings);
    EXPECT_EQ(a->initialized, 0) << "a factory-made object's lifecycle belongs to its owner";

    auto view = f.views.Create(7, "Paint_Base");
    EXPECT_EQ(view->id, 7);
    EXPECT_EQ(view->label, "Paint_Base");
    EXPECT_EQ(&view->tools, &root.Resolve<Tools>());
    EXPECT_EQ(&child.Resolve<ViewFactory>(), &f.views) << "unrestricted: anyone may have it";
}

TEST_F(FactoryTest, RestrictedFactoryRefusesAnyOtherConsumer) {
    // The binding itself is accepted; the refusal comes when Compose builds Intruder and looks up
    // its parameter.
    child.Bind<Intruder>();
    try {
        child.Compose();
        FAIL() << "Intruder must not receive the step factory";
    } catch (const CompositionError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("Factory<StepState> may be received only by StateFactory, not by Intruder"));
    }
}

TEST_F(FactoryTest, RestrictedFactoryRefusesADirectResolve) {
    // Composition succeeds here, since StateFactory is an allowed consumer.
    child.Compose();
    try {
        child.Resolve<Factory<StepState>>();
        FAIL() << "a direct Resolve is not the allowed consumer";
    } catch (const CompositionError& e) {
        EXPECT_THAT(e.what(), HasSubstr("not by a direct Resolve"));
    }
}

TEST_F(FactoryTest, MissingDependencyOfAFactoryMadeObjectNamesIt) {
    Container lonely;
    lonely.BindFactory<StepState>();
    // Composes without error although Tools is missing: a factory's product is resolved on Create,
    // not checked in advance.
    lonely.Compose();
    try {
        lonely.Resolve<Factory<StepState>>().Create();
        FAIL() << "Tools is not bound";
    } catch (const CompositionError& e) {
        EXPECT_THAT(e.what(), HasSubstr("StepState needs Tools"));
    }
}
