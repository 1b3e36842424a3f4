#pragma once
// A process-unique number naming a CPU-side render object (mesh, texture) for the back end's GPU
// caches. A copy gets a fresh number: a copied mesh (seam-fixed, painted) is a different object
// on the GPU even while its data still equals the original's.
#include <atomic>
#include <cstdint>

namespace atelier {
class RenderId {
public:
    RenderId() : m_value(Next()) {}
    RenderId(const RenderId&) : m_value(Next()) {}
    // Assigned content is new content too.
    RenderId& operator=(const RenderId&) {
        m_value = Next();
        return *this;
    }
    std::uint64_t Value() const { return m_value; }

private:
    static std::uint64_t Next() {
        static std::atomic<std::uint64_t> counter{0};
        return ++counter;
    }
    std::uint64_t m_value;
};
} // namespace atelier
