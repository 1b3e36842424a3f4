#pragma once
// Constructor injection without registration: a Resolver stands in for one constructor parameter and
// converts to whatever reference the constructor asks for, resolving it from the container. The
// number of parameters is found by trying Resolver packs from the longest down.
#include "engine/core/TypeName.hpp"

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace atelier {
class Container;

namespace detail {
// Who receives a resolved reference; `type` is null for a direct Resolve from outside.
struct Consumer {
    const std::type_info* type = nullptr;
    std::string_view name;
};

template <class... A> struct TypeList {};

// C is only a parameter so that the container may still be incomplete here.
template <class Owner, class C = Container> class Resolver {
public:
    explicit Resolver(C& container) : m_container(container) {}

    // Owner itself is left out, or the copy constructor would match a one-parameter pack.
    template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Owner>) operator U&() const {
        return m_container.template ResolveFor<std::remove_cv_t<U>>(
            Consumer{&typeid(Owner), TypeName<Owner>()});
    }

    // A parameter by value (or by rvalue reference) would copy or steal a service, so it makes the
    // constructor non-injectable instead of compiling to something surprising.
    template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Owner>) operator U() const = delete;

private:
    C& m_container;
};

template <std::size_t, class R> using Repeat = R;

template <class T, class Args, class Seq> struct InjectableWith;
template <class T, class... A, std::size_t... I>
struct InjectableWith<T, TypeList<A...>, std::index_sequence<I...>>
    : std::bool_constant<std::is_constructible_v<T, A..., Repeat<I, Resolver<T>>...>> {};

// The most injected parameters a constructor may take (a factory of many kinds takes one factory each).
inline constexpr int kMaxInjectedParameters = 24;

template <class T, int N, class... A> constexpr int InjectedArityFrom() {
    if constexpr (N < 0)
        return -1;
    else if constexpr (InjectableWith<T, TypeList<A...>, std::make_index_sequence<N>>::value)
        return N;
    else
        return InjectedArityFrom<T, N - 1, A...>();
}

// Number of container-resolved parameters of T's widest injectable constructor after the leading
// arguments A..., or -1 when there is none.
template <class T, class... A>
inline constexpr int InjectedArity = InjectedArityFrom<T, kMaxInjectedParameters, A...>();
} // namespace detail
} // namespace atelier
