/*
 * Takes a container through its phases: types are registered in a contract table, objects are
 * built from it, then initialised, ticked and torn down. A lookup climbs from a container through
 * its parents, checks the consumer and builds the binding in its owner; the create function
 * resolves constructor parameters through the same lookup, so building recurses along the
 * dependencies. m_phase decides which calls are accepted, and a throw in ConstructAll or
 * InitializeAll leaves it Failed until DisposeAll. Containers of one tree share the root's build
 * path, and a parent counts its live children.
 */
#include "engine/di/Container.hpp"

#include <algorithm>
#include <exception>

namespace atelier {
namespace {
// The cast for a binding's own type: binding.object already points at that type, so no adjustment
// is needed.
void* Identity(void* p) {
    return p;
}

std::string Join(const std::vector<std::string_view>& names, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) out += separator;
        out += names[i];
    }
    return out;
}
} // namespace

namespace detail {
void AddContract(Container& container, Binding& binding, const std::type_info& type,
                 std::string_view typeName, void* (*cast)(void*)) {
    container.M_addContract(binding, type, typeName, cast);
    // Counted only after the contract was accepted. The own type goes straight to M_addContract
    // and stays out of the count, which AsSingleOwnType relies on.
    ++binding.interfaceCount;
}

void RefuseLateChange(const Container& container, const Binding& binding, std::string_view what) {
    if (container.m_phase != Container::Phase::Binding)
        throw CompositionError("di: " + std::string(what) + " on " + binding.name +
                               " comes too late: the container has left its binding phase");
    // Instances and factories are marked Built as soon as they are bound, so their state cannot
    // tell that a change is late.
    const bool made = binding.kind == BindingKind::Single || binding.kind == BindingKind::SingleOwnType;
    if (made && binding.state != Binding::State::Unbuilt)
        throw CompositionError("di: " + std::string(what) + " on " + binding.name +
                               " comes too late: it has already been constructed");
}
} // namespace detail

// Ties one path item to a scope: the destructor pops it even when a constructor throws, so the
// path matches the builds in progress. The name is only a view and must outlive the entry.
Container::PathEntry::PathEntry(Container& c, const detail::Binding* binding, std::string_view name)
    : root(c.M_root()) {
    root.m_path.push_back(PathItem{binding, name});
}

Container::PathEntry::~PathEntry() {
    root.m_path.pop_back();
}

Container::Container(Container* parent) : m_parent(parent) {
    if (!m_parent) return;
    if (m_parent->m_phase == Phase::Disposed)
        throw CompositionError("di: a child container cannot be made under a disposed parent");
    // Counted after the check, because a constructor that throws gets no destructor call to take
    // the count back.
    ++m_parent->m_liveChildren;
}

Container::~Container() {
    // A Dispose that throws here ends the program: there is no caller left to hear about it.
    DisposeAll();
}

Container& Container::M_root() {
    Container* c = this;
    while (c->m_parent)
        c = c->m_parent;
    return *c;
}

std::string Container::M_pathText() const {
    const Container* root = this;
    while (root->m_parent)
        root = root->m_parent;
    std::vector<std::string_view> names;
    for (const PathItem& item : root->m_path)
        names.push_back(item.name);
    return Join(names, " -> ");
}

detail::Binding& Container::M_addBinding(const std::type_info& type, std::string name,
                                         detail::BindingKind kind) {
    if (m_phase != Phase::Binding)
        throw CompositionError("di: cannot bind " + name + ": the container has left its binding phase");
    auto binding = std::make_unique<detail::Binding>();
    binding->name = std::move(name);
    binding->kind = kind;
    binding->index = m_bindings.size();
    // Registered before the binding is stored, so a refused duplicate leaves nothing behind in
    // m_bindings.
    M_addContract(*binding, type, binding->name, &Identity);
    // Only the unique_ptr moves. The Binding keeps its address, which contracts and builders hold
    // on to while the vector grows.
    m_bindings.push_back(std::move(binding));
    return *m_bindings.back();
}

void Container::M_addContract(detail::Binding& binding, const std::type_info& type, std::string_view typeName,
                              void* (*cast)(void*)) {
    if (m_phase != Phase::Binding)
        throw CompositionError("di: cannot bind " + binding.name + " as " + std::string(typeName) +
                               ": the container has left its binding phase");
    // Searches the parents too, so a child cannot replace a type its parent already provides.
    for (Container* c = this; c; c = c->m_parent) {
        auto it = c->m_contracts.find(std::type_index(type));
        if (it == c->m_contracts.end()) continue;
        const std::string& earlier = it->second.binding->name;
        std::string message = "di: " + std::string(typeName) + " is bound twice";
        // Both names are added only when they say more: two back ends bound as one interface are
        // named, a plain repeated Bind<T>() is not.
        if (earlier != typeName || binding.name != typeName)
            message += ", by " + earlier + " and by " + binding.name;
        if (c != this) message += " (the parent container already provides it)";
        throw CompositionError(message);
    }
    m_contracts.emplace(std::type_index(type), Contract{&binding, cast});
}

const Container::Contract* Container::M_findContract(const std::type_info& type, Container** owner) {
    for (Container* c = this; c; c = c->m_parent) {
        auto it = c->m_contracts.find(std::type_index(type));
        if (it == c->m_contracts.end()) continue;
        *owner = c;
        return &it->second;
    }
    return nullptr;
}

void Container::M_requireAlive(std::string_view what) const {
    if (m_phase == Phase::Disposed)
        throw CompositionError("di: cannot resolve " + std::string(what) + ": the container is disposed");
}

void* Container::M_find(const std::type_info& type, const std::string& name,
                        const detail::Consumer& consumer) {
    M_requireAlive(name);
    Container* owner = nullptr;
    const Contract* contract = M_findContract(type, &owner);
    if (!contract) return nullptr;
    detail::Binding& binding = *contract->binding;
    // Checked before building, so a refused request constructs nothing.
    owner->M_checkConsumer(binding, consumer);
    // Built in the container that owns the binding, so it never sees a child's bindings.
    if (binding.state != detail::Binding::State::Built) owner->M_build(binding);
    // A base class may sit at another address than the object itself, so each contract applies its
    // own cast.
    return contract->cast(binding.object);
}

void Container::M_checkConsumer(const detail::Binding& binding, const detail::Consumer& consumer) const {
    if (binding.onlyFor.empty()) return;
    // A direct Resolve carries no consumer type and so falls through to the throw.
    if (consumer.type)
        for (const std::type_info* allowed : binding.onlyFor)
            if (*allowed == *consumer.type) return;
    throw CompositionError("di: " + binding.name + " may be received only by " +
                           Join(binding.onlyForNames, " or ") + ", not by " +
                           (consumer.type ? std::string(consumer.name) : "a direct Resolve"));
}

void Container::M_throwMissing(const std::string& name, const detail::Consumer& consumer) const {
    std::string message =
        consumer.type ? "di: " + std::string(consumer.name) + " needs " + name + ", which is not bound"
                      : "di: Resolve<" + name + ">: nothing is bound as " + name;
    message += " in this container or its parents";
    const Container* root = this;
    while (root->m_parent)
        root = root->m_parent;
    // A single item is just the object being built, so the chain is shown only from two items up.
    if (root->m_path.size() > 1) message += " (building " + M_pathText() + ")";
    throw CompositionError(message);
}

void Container::M_build(detail::Binding& binding) {
    // Being asked for again while its own create still runs means that one of its dependencies
    // leads back to it.
    if (binding.state == detail::Binding::State::Building) {
        const Container& root = M_root();
        std::vector<std::string_view> cycle;
        bool inCycle = false;
        for (const PathItem& item : root.m_path) {
            // Leaves out what merely led to the cycle: with a path A, B, C where C needs B, the
            // message shows B -> C -> B.
            inCycle = inCycle || item.binding == &binding;
            if (inCycle) cycle.push_back(item.name);
        }
        cycle.push_back(binding.name);
        throw CompositionError("di: dependency cycle: " + Join(cycle, " -> "));
    }
    PathEntry entry(*this, &binding, binding.name);
    binding.state = detail::Binding::State::Building;
    try {
        binding.create(*this, binding);
    } catch (...) {
        // Back to Unbuilt, so that a later Resolve tries again and does not report a false cycle.
        binding.state = detail::Binding::State::Unbuilt;
        throw;
    }
    binding.state = detail::Binding::State::Built;
    // Appended after create returns, so dependencies built on the way come first: if A needs B,
    // the order is B, A, and teardown destroys A before B.
    m_constructed.push_back(&binding);
}

void Container::ConstructAll() {
    if (m_phase != Phase::Binding)
        throw CompositionError(m_phase == Phase::Disposed ? "di: ConstructAll on a disposed container"
                                                          : "di: ConstructAll called twice");
    // Disposed needs no test here: a parent refuses to be disposed while this child is live.
    if (m_parent && (m_parent->m_phase == Phase::Binding || m_parent->m_phase == Phase::Constructing ||
                     m_parent->m_phase == Phase::Failed))
        throw CompositionError("di: construct the parent container before its child");
    m_phase = Phase::Constructing;
    try {
        for (std::size_t i = 0; i < m_bindings.size(); ++i) {
            detail::Binding& b = *m_bindings[i];
            const bool made =
                b.kind == detail::BindingKind::Single || b.kind == detail::BindingKind::SingleOwnType;
            // A single may have been built already, as a dependency of an earlier one or by a
            // Resolve.
            if (made && b.state == detail::Binding::State::Unbuilt) M_build(b);
        }
    } catch (...) {
        m_phase = Phase::Failed;
        throw;
    }
    m_phase = Phase::Constructed;
}

void Container::InitializeAll() {
    if (m_phase != Phase::Constructed)
        throw CompositionError(m_phase == Phase::Binding
                                   ? "di: InitializeAll before ConstructAll"
                                   : "di: InitializeAll on a container that is not freshly "
                                     "constructed (called twice, failed or disposed)");
    if (m_parent && m_parent->m_phase != Phase::Initialized)
        throw CompositionError("di: initialise the parent container before its child");
    m_phase = Phase::Initializing;
    for (auto& b : m_bindings)
        if (b->kind == detail::BindingKind::Single) m_lifecycle.push_back(b.get());
    // Must be stable to keep ties in binding order: A, B, C with orders 0, -100, 0 become B, A, C.
    std::stable_sort(m_lifecycle.begin(), m_lifecycle.end(),
                     [](const detail::Binding* a, const detail::Binding* b) {
                         return a->executionOrder < b->executionOrder;
                     });
    try {
        for (detail::Binding* b : m_lifecycle) {
            // Counted before the call: a service whose Initialize threw may hold half its
            // subscriptions, so it is disposed with the others.
            ++m_reached;
            // A service without Initialize has still been counted in m_reached, so its Dispose
            // will run.
            if (!b->initializable) continue;
            b->initializable->Initialize();
            m_initOrder.push_back(b->name);
            // Inside the try, so a hook that throws fails the container just as an Initialize
            // does.
            if (m_initializeHook) m_initializeHook(b->name);
        }
    } catch (...) {
        m_phase = Phase::Failed;
        throw;
    }
    // Follows the sorted m_lifecycle, which gives ticks the same order as initialisation.
    for (detail::Binding* b : m_lifecycle) {
        if (b->tickable) m_tickables.push_back(b->tickable);
        if (b->lateTickable) m_lateTickables.push_back(b->lateTickable);
    }
    m_phase = Phase::Initialized;
}

void Container::Tick() {
    // Frames may pass between construction and initialisation (a scene that waits to activate);
    // ticks start once every Initialize has run.
    if (m_phase != Phase::Initialized) return;
    for (ITickable* t : m_tickables)
        t->Tick();
}

void Container::LateTick() {
    if (m_phase != Phase::Initialized) return;
    for (ILateTickable* t : m_lateTickables)
        t->LateTick();
}

void Container::DisposeAll() {
    if (m_phase == Phase::Disposed) return;
    // Refused before anything changes, so the container stays usable and can be disposed once its
    // children are gone.
    if (m_liveChildren > 0)
        throw CompositionError("di: DisposeAll with " + std::to_string(m_liveChildren) +
                               " child container(s) still live; dispose the child first");
    // Set before any Dispose runs: a nested DisposeAll then returns at once, and a Resolve made
    // from a Dispose is refused.
    m_phase = Phase::Disposed;
    m_tickables.clear();
    m_lateTickables.clear();
    // Every Dispose runs even if one throws; the first failure is reported after the teardown.
    std::exception_ptr failure;
    // With m_reached at 3 this visits 2, 1, 0; at 0 it visits nothing. Services after a failed
    // Initialize are skipped.
    for (std::size_t i = m_reached; i-- > 0;) {
        if (IDisposable* d = m_lifecycle[i]->disposable) {
            try {
                d->Dispose();
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
        }
    }
    // A separate pass, so that during the Dispose calls above every service still exists. Bound
    // instances are not in m_constructed and are left alone.
    for (auto it = m_constructed.rbegin(); it != m_constructed.rend(); ++it) {
        detail::Binding& b = **it;
        b.initializable = nullptr;
        b.tickable = nullptr;
        b.lateTickable = nullptr;
        b.disposable = nullptr;
        b.object = nullptr;
        b.owned.reset();
    }
    m_constructed.clear();
    m_lifecycle.clear();
    m_reached = 0;
    // Released only now, so the parent cannot be disposed while this teardown is still using its
    // services.
    if (m_parent) --m_parent->m_liveChildren;
    // Last, so the teardown is complete when the caller sees the failure, and a second DisposeAll
    // simply returns.
    if (failure) std::rethrow_exception(failure);
}
} // namespace atelier
