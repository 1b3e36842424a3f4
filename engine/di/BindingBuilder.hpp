#pragma once
// The fluent tail of Bind / BindInstance / BindFactory. The binding already exists when the builder
// is returned (binding order is call order); each call refines it and refuses what contradicts it.
#include "engine/core/TypeName.hpp"
#include "engine/di/Binding.hpp"
#include "engine/di/CompositionError.hpp"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace atelier {
namespace detail {
enum class BindSource { Type, Instance, Factory };
} // namespace detail

template <class T, detail::BindSource Source = detail::BindSource::Type> class BindingBuilder {
public:
    // Also found as I, an interface or base class of T (a back end such as AudioPlayer).
    template <class I>
    requires(Source != detail::BindSource::Factory) BindingBuilder& As() {
        static_assert(std::is_base_of_v<I, T>, "di: As<I>() needs I to be a base of the bound type");
        M_refuseIfBuilt("As<" + std::string(TypeName<I>()) + ">");
        if (m_binding.kind == detail::BindingKind::SingleOwnType)
            throw CompositionError("di: " + m_binding.name +
                                   " is bound as own type only and cannot also be found as " +
                                   std::string(TypeName<I>()));
        detail::AddContract(m_container, m_binding, typeid(I), TypeName<I>(), &detail::CastTo<T, I>);
        return *this;
    }

    // One instance, found by its type and its As<> interfaces; initialised, ticked and disposed.
    // This is also what Bind<T>() means when nothing else is said.
    BindingBuilder& AsSingle() requires(Source == detail::BindSource::Type) {
        M_refuseIfBuilt("AsSingle");
        m_binding.kind = detail::BindingKind::Single;
        return *this;
    }

    // One instance, found only by its own type; the container never calls it.
    BindingBuilder& AsSingleOwnType() requires(Source == detail::BindSource::Type) {
        M_refuseIfBuilt("AsSingleOwnType");
        if (m_binding.interfaceCount > 0)
            throw CompositionError("di: " + m_binding.name +
                                   " has As<> interfaces and cannot be bound as own type only");
        if (m_binding.executionOrderSet)
            throw CompositionError("di: " + m_binding.name +
                                   " has an execution order, but an own-type single is never called");
        m_binding.kind = detail::BindingKind::SingleOwnType;
        return *this;
    }

    // Lower runs first; equal orders run in binding order. Default 0.
    BindingBuilder& WithExecutionOrder(int order) requires(Source == detail::BindSource::Type) {
        M_refuseIfBuilt("WithExecutionOrder");
        if (m_binding.kind != detail::BindingKind::Single)
            throw CompositionError("di: WithExecutionOrder(" + std::to_string(order) + ") on " +
                                   m_binding.name + ", which the container never calls");
        m_binding.executionOrder = order;
        m_binding.executionOrderSet = true;
        return *this;
    }

    // Only constructors of these types may receive the binding; anyone else, a direct Resolve
    // included, gets a CompositionError naming both sides.
    template <class... C> BindingBuilder& OnlyFor() {
        static_assert(sizeof...(C) > 0, "di: OnlyFor needs at least one consumer type");
        M_refuseIfBuilt("OnlyFor");
        (m_binding.onlyFor.push_back(&typeid(C)), ...);
        (m_binding.onlyForNames.push_back(TypeName<C>()), ...);
        return *this;
    }

private:
    friend class Container;
    BindingBuilder(Container& container, detail::Binding& binding)
        : m_container(container), m_binding(binding) {}

    void M_refuseIfBuilt(const std::string& what) const {
        detail::RefuseLateChange(m_container, m_binding, what);
    }

    Container& m_container;
    detail::Binding& m_binding;
};
} // namespace atelier
