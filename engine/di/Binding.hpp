#pragma once
// One binding of a container: what it makes or holds, the types it is found under, who may receive
// it and which lifecycle calls it gets. Internal to the container and its binding builders.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace atelier {
class Container;
class IInitializable;
class ITickable;
class ILateTickable;
class IDisposable;

namespace detail {
enum class BindingKind {
    Single,        // made by the container, found by its type and its As<> interfaces, gets lifecycle calls
    SingleOwnType, // made by the container, found only by its own type, never called
    Instance,      // an object that exists already (settings record, engine service, scene view)
    Factory,       // a Factory<T, Args...> that makes a new T per call
};

struct Binding {
    enum class State { Unbuilt, Building, Built };

    std::string name;
    BindingKind kind = BindingKind::Single;
    std::size_t index = 0; // position in binding order
    int executionOrder = 0;
    bool executionOrderSet = false;
    std::size_t interfaceCount = 0; // types found under, besides the own type
    // When not empty, only these consumer types may receive the binding.
    std::vector<const std::type_info*> onlyFor;
    std::vector<std::string_view> onlyForNames;

    // Singles: constructs the object, fills `object`, `owned` and the lifecycle pointers.
    void (*create)(Container&, Binding&) = nullptr;
    State state = State::Unbuilt;
    void* object = nullptr; // points at the bound type itself (not at one of its bases)
    std::unique_ptr<void, void (*)(void*)> owned{nullptr, nullptr};

    IInitializable* initializable = nullptr;
    ITickable* tickable = nullptr;
    ILateTickable* lateTickable = nullptr;
    IDisposable* disposable = nullptr;
};

// Makes `binding` also found under `type`; `cast` turns `binding.object` into a pointer to that
// type. Refuses a type that this container or a parent already provides.
void AddContract(Container& container, Binding& binding, const std::type_info& type,
                 std::string_view typeName, void* (*cast)(void*));

// Refuses to change a binding once its container has left the binding phase or once its object has
// been constructed (a Resolve before ConstructAll builds on demand).
void RefuseLateChange(const Container& container, const Binding& binding, std::string_view what);

template <class From, class To> void* CastTo(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}
} // namespace detail
} // namespace atelier
