#pragma once
// A factory binding: each Create makes a NEW T and the caller owns it. The runtime arguments `Args`
// fill T's first constructor parameters, in order and without conversion that narrows; every
// parameter after them is a reference resolved from the container the factory was bound in.
// The factory keeps nothing of what it made; lifecycle calls are the owner's business.
#include "engine/core/TypeName.hpp"

#include <memory>
#include <string>
#include <utility>

namespace atelier {
class Container;

template <class T, class... Args> class Factory {
public:
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    std::unique_ptr<T> Create(Args... args) const {
        return m_create(*m_container, std::forward<Args>(args)...);
    }

private:
    friend class Container;
    using CreateFn = std::unique_ptr<T> (*)(Container&, Args&&...);
    Factory(Container& container, CreateFn create) : m_container(&container), m_create(create) {}

    Container* m_container;
    CreateFn m_create;
};

namespace detail {
// Names for messages: "Factory<StepState>" rather than the namespaced spelling.
template <class U> struct DisplayNameOf {
    static std::string Get() { return std::string(TypeName<U>()); }
};
template <class T, class... Args> struct DisplayNameOf<Factory<T, Args...>> {
    static std::string Get() {
        std::string name = "Factory<" + std::string(TypeName<T>());
        ((name += ", " + std::string(TypeName<Args>())), ...);
        return name + ">";
    }
};
} // namespace detail
} // namespace atelier
