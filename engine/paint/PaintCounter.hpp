#pragma once
// Base of the paint counters: counts the texels of a mask (the texels a mesh's triangles cover in uv,
// rasterised once) that pass a test, and keeps the count up to date from the texels each stamp
// reports changed. A stroke costs the counter as much as the stroke's area, never the texture's size.
#include "engine/paint/CanvasWatcher.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace atelier {
class Mesh;
class PaintCanvas;

class PaintCounter : public Component, private CanvasWatcher {
public:
    ~PaintCounter() override;

    std::size_t Total() const { return m_total; } // texels in the mask
    std::size_t Count() const { return m_count; } // of those, the ones that pass the test
    // Count / Total; 1 with an empty mask (nothing to paint, nothing painted).
    float Ratio() const {
        return m_total ? static_cast<float>(static_cast<double>(m_count) / m_total) : 1.0f;
    }
    bool IsWatching() const { return m_canvas != nullptr; }
    // Counts the whole mask again (what a stamp's report keeps up to date).
    void Recount();

    // Over a list of counters (any range of pointers to counters; null entries are skipped): the
    // share of all their masked texels that pass, weighted by texel count.
    template <class Range> static float CombinedRatio(const Range& counters) {
        std::size_t total = 0, count = 0;
        for (const auto* c : counters)
            if (c) total += c->Total(), count += c->Count();
        return total ? static_cast<float>(static_cast<double>(count) / total) : 1.0f;
    }
    template <class Range> static std::size_t CombinedCount(const Range& counters) {
        std::size_t count = 0;
        for (const auto* c : counters)
            if (c) count += c->Count();
        return count;
    }

protected:
    // Starts watching; mask null counts every texel, subMesh < 0 takes every triangle of the mask.
    void Begin(PaintCanvas& canvas, const Mesh* mask, int subMesh);
    const PaintCanvas* Canvas() const { return m_canvas; }
    void OnDestroy() override { Stop(); }

    // The counters' test, as two passes the derived class runs with its (inlined) test
    // bool(const std::uint8_t* pixel, std::size_t index), pixel holding the texture's channels.
    virtual void CountAll() = 0;
    virtual void CountChanges(std::span<const TexelChange> changes) = 0;
    template <class Test> void CountAllWith(Test&& test) {
        const std::uint8_t* pixels = PixelData();
        const std::size_t n = m_texels, channels = m_channels;
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i)
            if ((m_mask.empty() || m_mask[i]) && test(pixels + i * channels, i)) ++count;
        m_count = count;
    }
    template <class Test> void CountChangesWith(std::span<const TexelChange> changes, Test&& test) {
        const std::uint8_t* pixels = PixelData();
        const std::size_t channels = m_channels;
        for (const auto& c : changes) {
            if (!m_mask.empty() && !m_mask[c.index]) continue;
            bool was = test(c.before.data(), c.index);
            bool is = test(pixels + c.index * channels, c.index);
            if (was != is) is ? ++m_count : --m_count;
        }
    }

private:
    void Stop();
    const std::uint8_t* PixelData() const;
    void OnTexelsChanged(const PaintCanvas&, std::span<const TexelChange> changes) override {
        CountChanges(changes);
    }
    void OnCanvasReset(const PaintCanvas&) override { Recount(); }
    void OnCanvasGone(const PaintCanvas&) override { m_canvas = nullptr; }

    PaintCanvas* m_canvas = nullptr;
    std::vector<std::uint8_t> m_mask; // empty: every texel
    std::size_t m_total = 0;
    std::size_t m_count = 0;
    std::size_t m_texels = 0;
    std::size_t m_channels = 4;
};
} // namespace atelier
