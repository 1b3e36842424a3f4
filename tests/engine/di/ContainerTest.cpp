/*
 * Pins down the rules of a dependency injection container: how bound types are built from their
 * constructor parameters, in which order they are initialised, ticked, disposed and destroyed, and
 * which mistakes are refused. Compose does in one call what ConstructAll followed by InitializeAll
 * does in two. Traced services write the calls made on them to a shared Journal, and the order
 * tests compare its lines. The other small types each set up a particular constructor shape,
 * interface or failure.
 */
#include "engine/di/Container.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace atelier;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {
// Holds the calls of all services in one list, in the order they happened. Of picks one kind and
// strips its prefix, so Of("init:") gives bare names still in call order; the raw lines serve to
// check how different kinds interleave.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Of(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
        return out;
    }
};

// A service that writes every call the container makes on it.
class Traced : public IInitializable, public ITickable, public ILateTickable, public IDisposable {
public:
    // The journal is held by reference and written to even from the destructor, so it must outlive
    // the container that owns the service.
    Traced(Journal& j, std::string name) : m_journal(j), m_name(std::move(name)) { M_write("new:"); }
    ~Traced() override { M_write("delete:"); }
    void Initialize() override { M_write("init:"); }
    void Tick() override { M_write("tick:"); }
    void LateTick() override { M_write("late:"); }
    void Dispose() override { M_write("dispose:"); }

private:
    void M_write(const char* what) { m_journal.lines.push_back(what + m_name); }
    Journal& m_journal;
    std::string m_name;
};

// Each use makes a distinct type, because bindings are told apart by type, and puts the type's own
// name in the journal. The Journal& parameter is injected like any other dependency.
#define TRACED(Name)                                                                                         \
    struct Name : Traced {                                                                                   \
        explicit Name(Journal& j) : Traced(j, #Name) {}                                                      \
    }
TRACED(Manager);
TRACED(SceneChanger);
TRACED(Initializer);
TRACED(Prefs);
TRACED(Save);
TRACED(LevelAccess);
TRACED(Sound);
#undef TRACED
struct Acting : Traced {
    // Both collaborators are bound after it: they are built first, in parameter order.
    Acting(Journal& j, LevelAccess& l, const Sound& s) : Traced(j, "Acting"), level(l), sound(s) {}
    // Kept as references so that a test can compare addresses and see that the very same single
    // was injected.
    LevelAccess& level;
    const Sound& sound;
};
struct Unlock : Traced {
    Unlock(Journal& j, Save& s) : Traced(j, "Unlock"), save(s) {}
    Save& save;
};

class ContainerTest : public ::testing::Test {
protected:
    // The start-up pattern: three ordered services bound first-ish, a dependency bound after its
    // consumer, an own-type single in the middle.
    void BindOrderedServices() {
        // Supplies the Journal& that the traced services ask for.
        ordered.BindInstance(trace);
        ordered.Bind<Manager>().AsSingle().WithExecutionOrder(-100);
        ordered.Bind<Initializer>().AsSingle().WithExecutionOrder(-90);
        // An own-type single is built and destroyed with the rest, but gets no Initialize, Tick or
        // Dispose from the container.
        ordered.Bind<Prefs>().AsSingleOwnType();
        ordered.Bind<Save>().AsSingle();
        ordered.Bind<Acting>().AsSingle();
        ordered.Bind<SceneChanger>().AsSingle().WithExecutionOrder(-95);
        ordered.Bind<LevelAccess>().AsSingle();
        ordered.Bind<Sound>(); // single is the default
        ordered.Bind<Unlock>().AsSingle();
    }
    // Declared before the container so that it is destroyed after it; the services' destructors
    // still write here.
    Journal trace;
    Container ordered;
};
} // namespace

TEST_F(ContainerTest, ConstructsInBindingOrderOnDemandAndInitialisesByExecutionThenBindingOrder) {
    BindOrderedServices();
    std::vector<std::string> hooked;
    ordered.SetInitializeHook([&](std::string_view name) { hooked.emplace_back(name); });
    ordered.ConstructAll();
    ordered.Tick();
    EXPECT_THAT(trace.Of("tick:"), IsEmpty()) << "no ticks before the services are initialised";
    // Execution order plays no part in construction: SceneChanger has -95 and is still built at
    // its place in the bindings. Only need moves a service forward, as Acting pulls LevelAccess
    // and Sound ahead of itself.
    EXPECT_THAT(trace.Of("new:"), ElementsAre("Manager", "Initializer", "Prefs", "Save", "LevelAccess",
                                              "Sound", "Acting", "SceneChanger", "Unlock"));
    EXPECT_THAT(trace.Of("init:"), IsEmpty());

    ordered.InitializeAll();
    // The numbered services come first, -100, -95, -90, then the others in binding order. Acting
    // is initialised before the LevelAccess it uses, so Initialize cannot count on a dependency
    // having been initialised. Prefs is absent as an own-type single.
    const std::vector<std::string> expected = {"Manager", "SceneChanger", "Initializer", "Save",
                                               "Acting",  "LevelAccess",  "Sound",       "Unlock"};
    EXPECT_EQ(trace.Of("init:"), expected);
    EXPECT_EQ(ordered.InitializationOrder(), expected);
    EXPECT_EQ(hooked, expected);

    Acting& acting = ordered.Resolve<Acting>();
    EXPECT_EQ(&acting.level, &ordered.Resolve<LevelAccess>());
    EXPECT_EQ(&acting.sound, &ordered.Resolve<Sound>());
    EXPECT_EQ(&ordered.Resolve<Unlock>().save, &ordered.Resolve<Save>());
}

TEST_F(ContainerTest, TicksInInitialisationOrderAndTearsDownInReverse) {
    BindOrderedServices();
    ordered.Compose();
    // Drops the construction and initialisation lines, so that the index used below counts from
    // the first Tick.
    trace.lines.clear();
    ordered.Tick();
    ordered.LateTick();
    const std::vector<std::string> order = {"Manager", "SceneChanger", "Initializer", "Save",
                                            "Acting",  "LevelAccess",  "Sound",       "Unlock"};
    EXPECT_EQ(trace.Of("tick:"), order);
    EXPECT_EQ(trace.Of("late:"), order);
    EXPECT_EQ(trace.lines[order.size()], "late:Manager") << "every Tick comes before any LateTick";

    trace.lines.clear();
    ordered.DisposeAll();
    // Dispose runs in reverse initialisation order, but destruction in reverse construction order.
    // That way Acting is gone before the Sound and LevelAccess it refers to, and Prefs, which is
    // never disposed, is still deleted.
    EXPECT_THAT(trace.Of("dispose:"), ElementsAre("Unlock", "Sound", "LevelAccess", "Acting", "Save",
                                                  "Initializer", "SceneChanger", "Manager"));
    EXPECT_THAT(trace.Of("delete:"), ElementsAre("Unlock", "SceneChanger", "Acting", "Sound", "LevelAccess",
                                                 "Save", "Prefs", "Initializer", "Manager"));
    EXPECT_EQ(trace.lines[order.size() - 1], "dispose:Manager")
        << "nothing is destroyed before every Dispose";

    ordered.DisposeAll(); // a second call does nothing
    // Eight dispose lines and nine delete lines; Prefs makes the difference.
    EXPECT_EQ(trace.lines.size(), 17u);
    EXPECT_THROW(ordered.Resolve<Save>(), CompositionError);
}

namespace {
struct Settings {
    int value = 3;
};
struct Shared {};
struct StageService {
    // Takes one of each kind: a single owned by the parent, an instance bound in the parent, and
    // the container that builds it.
    StageService(Shared& s, const Settings& cfg, Container& c) : shared(s), settings(cfg), container(c) {}
    Shared& shared;
    const Settings& settings;
    Container& container;
};
} // namespace

TEST_F(ContainerTest, ChildSeesParentBindingsAndParentDoesNotSeeChild) {
    Settings settings;
    Container root;
    root.BindInstance(settings);
    root.Bind<Shared>().AsSingle();
    root.Compose();
    Container child(&root);
    child.Bind<StageService>().AsSingle();
    child.Compose();

    StageService& s = child.Resolve<StageService>();
    EXPECT_EQ(&s.shared, &root.Resolve<Shared>()) << "one instance for parent and child";
    EXPECT_EQ(&child.Resolve<Shared>(), &root.Resolve<Shared>());
    EXPECT_EQ(&s.settings, &settings);
    // A service asking for a Container gets the one it was bound in, not the root.
    EXPECT_EQ(&s.container, &child);
    // For an unknown type TryResolve answers null where Resolve throws.
    EXPECT_EQ(root.TryResolve<StageService>(), nullptr);
    EXPECT_THROW(root.Resolve<StageService>(), CompositionError);

    // The refusal changes nothing: once the child is disposed, the same call succeeds.
    EXPECT_THROW(root.DisposeAll(), CompositionError) << "the child still holds the parent's services";
    child.DisposeAll();
    root.DisposeAll();
}

namespace {
// The virtual destructor and the field give this base a size, which pushes the AudioOut part of
// LoudOut away from the start of the object.
struct Padding {
    virtual ~Padding() = default;
    int pad = 1;
};
struct AudioOut {
    virtual ~AudioOut() = default;
    virtual std::string Name() const = 0;
};
// AudioOut is the second base, so its address differs from the object's.
struct LoudOut : Padding, AudioOut {
    std::string Name() const override { return "loud"; }
};
struct QuietOut : AudioOut {
    std::string Name() const override { return "quiet"; }
};
struct Listener {
    explicit Listener(AudioOut& a) : audio(a) {}
    AudioOut& audio;
};
struct OwnOut : AudioOut, IInitializable {
    std::string Name() const override { return "own"; }
    void Initialize() override { ++initialized; }
    int initialized = 0;
};
} // namespace

TEST_F(ContainerTest, InterfaceBindingSelectsTheBackEndAndOwnTypeIsFoundOnlyByItself) {
    {
        Container c;
        c.Bind<LoudOut>().As<AudioOut>().AsSingle();
        c.Bind<Listener>();
        c.Compose();
        LoudOut& impl = c.Resolve<LoudOut>();
        // The static_cast moves the pointer to the AudioOut part. A container that handed out the
        // object's start address as an AudioOut would fail here.
        EXPECT_EQ(&c.Resolve<AudioOut>(), static_cast<AudioOut*>(&impl));
        EXPECT_EQ(c.Resolve<Listener>().audio.Name(), "loud");
    }
    {
        Container c;
        c.Bind<QuietOut>().As<AudioOut>().AsSingle();
        c.Bind<Listener>();
        c.Compose();
        EXPECT_EQ(c.Resolve<Listener>().audio.Name(), "quiet");
    }
    {
        Container c;
        c.Bind<OwnOut>().AsSingleOwnType();
        c.Compose();
        EXPECT_EQ(c.TryResolve<AudioOut>(), nullptr);
        EXPECT_EQ(c.Resolve<OwnOut>().initialized, 0) << "an own-type single is never called";
        EXPECT_THROW(c.Bind<QuietOut>(), CompositionError) << "no binding after composition";
    }
    Container c;
    // An own-type single can be found only by its own type and is never called, so adding an
    // interface or an execution order to it is refused on the spot.
    EXPECT_THROW(c.Bind<OwnOut>().AsSingleOwnType().As<AudioOut>(), CompositionError);
    EXPECT_THROW(c.Bind<LoudOut>().AsSingleOwnType().WithExecutionOrder(5), CompositionError);
}

namespace {
struct Absent {};
struct Needy {
    explicit Needy(Absent&) {}
};
struct Top {
    explicit Top(Needy&) {}
};
} // namespace

TEST_F(ContainerTest, MissingDependencyNamesTheMissingTypeAndItsConsumer) {
    Container c;
    c.Bind<Top>();
    c.Bind<Needy>();
    try {
        c.Compose();
        FAIL() << "composition must fail";
    } catch (const CompositionError& e) {
        // The message names the direct consumer, and the chain shows how composition came to it:
        // Top is bound first and pulls in Needy.
        EXPECT_THAT(e.what(), HasSubstr("Needy needs Absent, which is not bound"));
        EXPECT_THAT(e.what(), HasSubstr("Top -> Needy"));
    }
    Container empty;
    EXPECT_EQ(empty.TryResolve<Absent>(), nullptr);
    // The inner catch checks the text and rethrows, so that EXPECT_THROW can still check the type.
    EXPECT_THROW(
        {
            try {
                empty.Resolve<Absent>();
            } catch (const CompositionError& e) {
                EXPECT_THAT(e.what(), HasSubstr("Absent"));
                throw;
            }
        },
        CompositionError);
}

namespace {
// Declared ahead so that the circle can close: CycleA takes CycleC, which takes CycleB, which
// takes CycleA.
struct CycleC;
struct CycleA {
    explicit CycleA(CycleC&);
};
struct CycleB {
    explicit CycleB(CycleA&) {}
};
struct CycleC {
    explicit CycleC(CycleB&) {}
};
CycleA::CycleA(CycleC&) {}
} // namespace

TEST_F(ContainerTest, DependencyCycleIsNamed) {
    Container c;
    c.Bind<CycleA>();
    c.Bind<CycleB>();
    c.Bind<CycleC>();
    try {
        c.Compose();
        FAIL() << "composition must fail";
    } catch (const CompositionError& e) {
        // The path follows the constructor parameters from the first bound type, not the order of
        // the bindings.
        EXPECT_THAT(e.what(), HasSubstr("dependency cycle: CycleA -> CycleC -> CycleB -> CycleA"));
    }
}

TEST_F(ContainerTest, BindingATypeTwiceIsRefusedNamingIt) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*bind)(Container&);
        const char* expected;
    };
    // Static because a lambda without captures may still name a static local.
    static Shared sharedInstance;
    const Case cases[] = {
        {"same type", [](Container& c) { c.Bind<Shared>(), c.Bind<Shared>(); }, "di: Shared is bound twice"},
        {"instance and single", [](Container& c) { c.BindInstance(sharedInstance), c.Bind<Shared>(); },
         "di: Shared is bound twice"},
        {"two back ends",
         [](Container& c) { c.Bind<LoudOut>().As<AudioOut>(), c.Bind<QuietOut>().As<AudioOut>(); },
         "di: AudioOut is bound twice, by LoudOut and by QuietOut"},
    };
    // No case calls Compose: the duplicate has to be reported while binding.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Container c;
        try {
            k.bind(c);
            ADD_FAILURE() << "the second binding must be refused";
        } catch (const CompositionError& e) {
            EXPECT_THAT(e.what(), HasSubstr(k.expected));
        }
    }

    Container root;
    root.Bind<Shared>();
    root.Compose();
    Container child(&root);
    try {
        // A child may not shadow a parent's service, which would leave two instances of what is
        // meant to be one.
        child.Bind<Shared>();
        ADD_FAILURE() << "a child may not bind again what its parent provides";
    } catch (const CompositionError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Shared is bound twice (the parent container already provides it)"));
    }
}

namespace {
// Not a Traced type, so it leaves neither a new nor a delete line in the journal.
struct Flaky : IInitializable, IDisposable {
    explicit Flaky(Journal& j) : journal(j) {}
    void Initialize() override { throw std::runtime_error("flaky start"); }
    void Dispose() override { journal.lines.push_back("dispose:Flaky"); }
    Journal& journal;
};
struct Stubborn : Traced {
    explicit Stubborn(Journal& j) : Traced(j, "Stubborn") {}
    // Writes its line before throwing, so the journal proves that the call was made.
    void Dispose() override {
        Traced::Dispose();
        throw std::runtime_error("stubborn stop");
    }
};
} // namespace

TEST_F(ContainerTest, FailedInitializeDisposesOnlyWhatStartedAndFailedDisposeStillTearsAllDown) {
    Journal journal;
    {
        Container c;
        c.BindInstance(journal);
        c.Bind<Manager>();
        c.Bind<Flaky>();
        c.Bind<Save>();
        c.ConstructAll();
        // Manager starts, Flaky throws, and Save is never reached.
        EXPECT_THROW(c.InitializeAll(), std::runtime_error);
        c.Tick();
        EXPECT_THAT(journal.Of("tick:"), IsEmpty()) << "a failed container never ticks";
        c.DisposeAll();
        // Flaky counts as started because its Initialize was entered, so it gets the chance to
        // release what it had taken. Save was only constructed: it is destroyed without a Dispose.
        EXPECT_THAT(journal.Of("dispose:"), ElementsAre("Flaky", "Manager"));
        EXPECT_THAT(journal.Of("delete:"), ElementsAre("Save", "Manager"));
    }
    journal.lines.clear();
    Container c;
    c.BindInstance(journal);
    c.Bind<Manager>();
    c.Bind<Stubborn>();
    c.Bind<Save>();
    c.Compose();
    // The exception comes out only after the teardown is complete: Manager is disposed after
    // Stubborn threw, and all three are deleted.
    EXPECT_THROW(c.DisposeAll(), std::runtime_error);
    EXPECT_THAT(journal.Of("dispose:"), ElementsAre("Save", "Stubborn", "Manager"));
    EXPECT_THAT(journal.Of("delete:"), ElementsAre("Save", "Stubborn", "Manager"));
}

namespace {
struct ByValue {
    explicit ByValue(Shared) {}
};
struct ByRvalue {
    explicit ByRvalue(Shared&&) {}
};
// The defaulted parameter is left to the language: the container injects Shared, and count becomes
// 4.
struct WithDefaultTail {
    explicit WithDefaultTail(Shared& s, int n = 4) : shared(s), count(n) {}
    Shared& shared;
    int count;
};
struct Plain {
    Plain() = default;
    Plain(const Plain&) = default; // must not be taken for a one-parameter injection
};
} // namespace

// The parameter count the container finds for each constructor shape.
static_assert(detail::InjectedArity<Plain> == 0);
static_assert(detail::InjectedArity<Acting> == 3);
static_assert(detail::InjectedArity<WithDefaultTail> == 1);
// An arity of -1 marks a type that the container cannot build by injection. These checks run at
// compile time, so a change in the detection stops the build.
static_assert(detail::InjectedArity<ByValue> == -1, "a service taken by value would be a copy");
static_assert(detail::InjectedArity<ByRvalue> == -1);
static_assert(detail::InjectedArity<AudioOut> == -1, "abstract");

TEST_F(ContainerTest, GuardsTheLifecyclePhases) {
    Container root;
    root.Bind<Shared>();
    // A child may be created and bound while its parent is still unbuilt; only the phases
    // themselves have to go parent first.
    Container child(&root);
    child.Bind<Plain>();
    EXPECT_THROW(child.ConstructAll(), CompositionError) << "the parent is constructed first";
    root.ConstructAll();
    child.ConstructAll();
    EXPECT_THROW(child.InitializeAll(), CompositionError) << "the parent is initialised first";
    // Each phase runs once; repeating it is an error, not a no-op.
    EXPECT_THROW(root.ConstructAll(), CompositionError);
    root.InitializeAll();
    child.InitializeAll();
    EXPECT_TRUE(child.IsInitialized());
    EXPECT_THROW(child.InitializeAll(), CompositionError);
    child.DisposeAll();
    // A disposed child refuses even what its living parent provides, while the parent itself goes
    // on resolving.
    EXPECT_THROW(child.Resolve<Shared>(), CompositionError);
    EXPECT_EQ(&root.Resolve<Shared>(), root.TryResolve<Shared>());
}
