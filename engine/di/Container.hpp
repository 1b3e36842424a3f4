#pragma once
// The service container of one scene. Services declare their collaborators as constructor
// reference parameters and nothing else; the container works out how to build them.
//
//   Container root;
//   root.BindInstance(settings);                              // an existing object, own type
//   root.Bind<FrameRateSetter>().AsSingle().WithExecutionOrder(-100);
//   root.Bind<ValueMaker>().AsSingleOwnType();
//   root.Bind<MixerAudioPlayer>().As<AudioPlayer>().AsSingle(); // back end chosen at start-up
//   root.BindFactory<StepState>().OnlyFor<StepStateFactory>();
//   root.Compose();                     // = ConstructAll() then InitializeAll()
//   root.Tick();                        // per frame, from the frame loop
//   Container child(&root);  ...  child.Compose();
//   child.DisposeAll(); root.DisposeAll();
//
// Bindings
//   Bind<T>()            a single (the default when nothing else is said): found by T and by every
//                        As<I>(); Initialize / Tick / LateTick / Dispose are called for each of
//                        IInitializable, ITickable, ILateTickable, IDisposable that T implements.
//   .AsSingleOwnType()   found only by T; never called; cannot take As<> or an execution order.
//   BindInstance(obj)    an object the container does not own (settings record, engine service, a
//                        view found in the scene); found by its type and As<>; never called.
//   BindFactory<T, A...>()  found as Factory<T, A...>; Create(a...) makes a new T, the runtime
//                        arguments first, the rest injected (see Factory.hpp).
//   .OnlyFor<C...>()     only constructors of C... may receive the binding.
//   Binding a type twice, here or already in a parent, is an error.
//
// Injection: T's widest constructor whose parameters (after a factory's runtime arguments) are all
// references, `U&` or `const U&`, up to 24 of them, each resolved by its type. `Container&` resolves
// to the container that owns the binding (for builders that instantiate views). A parameter taken
// by value makes the constructor non-injectable. Arguments are evaluated left to right, so
// dependencies built on demand are built in parameter order.
//
// Lifecycle
//   ConstructAll   constructs every single (own-type ones too) in binding order; a dependency not
//                  yet built is built on demand, earlier than its own turn. A child constructs only
//                  after its parent. A Resolve before ConstructAll also builds on demand.
//   InitializeAll  Initialize in ascending execution order, ties in binding order (independent of
//                  construction order). A child may initialise only after its parent. If an
//                  Initialize throws, the container is failed: it never ticks, and DisposeAll
//                  disposes the services up to and including the one that threw.
//   Tick/LateTick  in the same order; both do nothing until InitializeAll has finished (a scene may
//                  be constructed frames before it activates) and after DisposeAll.
//   DisposeAll     Dispose in reverse initialisation order, then destroys every object in reverse
//                  construction order. A child must be disposed before its parent. Every Dispose
//                  runs even if one throws; the first failure is rethrown after the teardown.
//                  Idempotent; the destructor does it if nobody did.
// Instances and factory-made objects are never called: their owners run their lifecycle.
//
// A child container sees every binding of its parent (the parent's singles are built in, and
// resolve their own dependencies from, the parent); the parent never sees the child's.
// Failures throw CompositionError naming the types. Single-threaded.
#include "engine/core/TypeName.hpp"
#include "engine/di/Binding.hpp"
#include "engine/di/BindingBuilder.hpp"
#include "engine/di/CompositionError.hpp"
#include "engine/di/Factory.hpp"
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/di/ILateTickable.hpp"
#include "engine/di/ITickable.hpp"
#include "engine/di/Resolver.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace atelier {
class Container {
public:
    using InitializeHook = std::function<void(std::string_view typeName)>;

    explicit Container(Container* parent = nullptr);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <class T> BindingBuilder<T> Bind() {
        static_assert(std::is_class_v<T> && !std::is_const_v<T>,
                      "di: Bind<T>() needs a non-const class type");
        static_assert(!std::is_abstract_v<T>,
                      "di: an abstract type cannot be constructed; bind its implementation "
                      "and add As<Interface>()");
        static_assert(detail::InjectedArity<T> >= 0,
                      "di: no constructor of this type takes only (const) references to services");
        detail::Binding& b = M_addBinding(typeid(T), std::string(TypeName<T>()), detail::BindingKind::Single);
        b.create = &M_createSingle<T>;
        return BindingBuilder<T>(*this, b);
    }

    template <class T> BindingBuilder<T, detail::BindSource::Instance> BindInstance(T& instance) {
        // A const object would come back mutable from Resolve, so it is refused.
        static_assert(std::is_class_v<T> && !std::is_const_v<T>,
                      "di: BindInstance needs a non-const class object");
        detail::Binding& b =
            M_addBinding(typeid(T), std::string(TypeName<T>()), detail::BindingKind::Instance);
        b.object = static_cast<void*>(&instance);
        b.state = detail::Binding::State::Built;
        return BindingBuilder<T, detail::BindSource::Instance>(*this, b);
    }

    template <class T, class... Args>
    BindingBuilder<Factory<T, Args...>, detail::BindSource::Factory> BindFactory() {
        static_assert(
            detail::InjectedArity<T, Args&&...> >= 0,
            "di: no constructor of this type takes the factory's arguments followed only by references");
        using F = Factory<T, Args...>;
        detail::Binding& b =
            M_addBinding(typeid(F), detail::DisplayNameOf<F>::Get(), detail::BindingKind::Factory);
        F* factory = new F(*this, &M_createFromFactory<T, Args...>);
        b.owned = std::unique_ptr<void, void (*)(void*)>(factory, [](void* p) { delete static_cast<F*>(p); });
        b.object = factory;
        b.state = detail::Binding::State::Built;
        return BindingBuilder<F, detail::BindSource::Factory>(*this, b);
    }

    void Compose() {
        ConstructAll();
        InitializeAll();
    }
    void ConstructAll();
    void InitializeAll();
    void Tick();
    void LateTick();
    void DisposeAll();

    // By its own type or an As<> interface, here or in a parent. Throws when absent.
    template <class T> T& Resolve() { return ResolveFor<std::remove_cv_t<T>>(detail::Consumer{}); }
    // Null when nothing provides T; a restricted binding still throws (it exists, just not for you).
    template <class T> T* TryResolve() {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, Container>)
            return this;
        else
            return static_cast<U*>(M_find(typeid(U), detail::DisplayNameOf<U>::Get(), detail::Consumer{}));
    }

    // A new T owned by the caller, `args` first, the rest injected; what factories and view
    // builders use.
    template <class T, class... A> std::unique_ptr<T> Instantiate(A&&... args) {
        constexpr int n = detail::InjectedArity<T, A&&...>;
        static_assert(n >= 0,
                      "di: no constructor of this type takes these arguments followed only by references");
        M_requireAlive(TypeName<T>());
        PathEntry entry(*this, nullptr, TypeName<T>());
        return std::unique_ptr<T>(M_construct<T>(std::make_index_sequence<static_cast<std::size_t>(n)>{},
                                                 std::forward<A>(args)...));
    }

    // Type names in the order Initialize was called.
    const std::vector<std::string>& InitializationOrder() const { return m_initOrder; }
    // Runs after each Initialize with the service's type name (tracing start-up).
    void SetInitializeHook(InitializeHook hook) { m_initializeHook = std::move(hook); }

    Container* Parent() const { return m_parent; }
    bool IsInitialized() const { return m_phase == Phase::Initialized; }
    bool IsDisposed() const { return m_phase == Phase::Disposed; }

private:
    template <class, class> friend class detail::Resolver;
    friend void detail::AddContract(Container&, detail::Binding&, const std::type_info&, std::string_view,
                                    void* (*)(void*));
    friend void detail::RefuseLateChange(const Container&, const detail::Binding&, std::string_view);

    enum class Phase { Binding, Constructing, Constructed, Initializing, Initialized, Failed, Disposed };

    struct Contract {
        detail::Binding* binding;
        void* (*cast)(void*);
    };

    // One entry of the chain of objects being built, kept by the root container so that messages
    // show the whole chain across parent and child.
    struct PathEntry {
        PathEntry(Container& c, const detail::Binding* binding, std::string_view name);
        ~PathEntry();
        PathEntry(const PathEntry&) = delete;
        PathEntry& operator=(const PathEntry&) = delete;
        Container& root;
    };
    struct PathItem {
        const detail::Binding* binding;
        std::string_view name;
    };

    template <class U> U& ResolveFor(const detail::Consumer& consumer) {
        if constexpr (std::is_same_v<U, Container>) {
            return *this;
        } else {
            const std::string name = detail::DisplayNameOf<U>::Get();
            void* p = M_find(typeid(U), name, consumer);
            if (!p) M_throwMissing(name, consumer);
            return *static_cast<U*>(p);
        }
    }

    template <class T, std::size_t... I, class... A> T* M_construct(std::index_sequence<I...>, A&&... args) {
        // Braces: the parameters are resolved left to right.
        if constexpr (sizeof...(I) + sizeof...(A) == 0) {
            return new T();
        } else {
            return new T{std::forward<A>(args)..., detail::Repeat<I, detail::Resolver<T>>{*this}...};
        }
    }

    template <class T> static void M_createSingle(Container& c, detail::Binding& b) {
        constexpr int n = detail::InjectedArity<T>;
        T* p = c.M_construct<T>(std::make_index_sequence<static_cast<std::size_t>(n)>{});
        b.owned = std::unique_ptr<void, void (*)(void*)>(p, [](void* q) { delete static_cast<T*>(q); });
        b.object = p;
        if (b.kind != detail::BindingKind::Single) return;
        if constexpr (std::is_base_of_v<IInitializable, T>) b.initializable = p;
        if constexpr (std::is_base_of_v<ITickable, T>) b.tickable = p;
        if constexpr (std::is_base_of_v<ILateTickable, T>) b.lateTickable = p;
        if constexpr (std::is_base_of_v<IDisposable, T>) b.disposable = p;
    }

    template <class T, class... Args>
    static std::unique_ptr<T> M_createFromFactory(Container& c, Args&&... args) {
        return c.Instantiate<T>(std::forward<Args>(args)...);
    }

    detail::Binding& M_addBinding(const std::type_info& type, std::string name, detail::BindingKind kind);
    void M_addContract(detail::Binding& binding, const std::type_info& type, std::string_view typeName,
                       void* (*cast)(void*));
    const Contract* M_findContract(const std::type_info& type, Container** owner);
    void* M_find(const std::type_info& type, const std::string& name, const detail::Consumer& consumer);
    void M_build(detail::Binding& binding);
    void M_checkConsumer(const detail::Binding& binding, const detail::Consumer& consumer) const;
    [[noreturn]] void M_throwMissing(const std::string& name, const detail::Consumer& consumer) const;
    void M_requireAlive(std::string_view what) const;
    Container& M_root();
    std::string M_pathText() const;

    Container* m_parent;
    Phase m_phase = Phase::Binding;
    int m_liveChildren = 0;
    std::vector<std::unique_ptr<detail::Binding>> m_bindings; // binding order
    std::unordered_map<std::type_index, Contract> m_contracts;
    std::vector<detail::Binding*> m_constructed; // construction order
    std::vector<detail::Binding*> m_lifecycle;   // execution order, ties in binding order
    std::size_t m_reached = 0;                   // m_lifecycle entries whose Initialize was attempted
    std::vector<ITickable*> m_tickables;
    std::vector<ILateTickable*> m_lateTickables;
    std::vector<std::string> m_initOrder;
    InitializeHook m_initializeHook;
    std::vector<PathItem> m_path; // root container only
};
} // namespace atelier
