/*
 * Supplies the test "still equal to the reference" to PaintCounter's counting helpers. Watch
 * settles which reference to use and stores it with the channel count, and both counting overrides
 * build the same test from those fields and the tolerance.
 */
#include "engine/paint/ChangeCounter.hpp"

#include "engine/paint/PaintableTexture.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace atelier {
void ChangeCounter::Watch(PaintableTexture& texture, const Mesh* mask,
                          std::shared_ptr<const Texture> reference, int subMesh) {
    Watch(texture.Canvas(), mask, std::move(reference), subMesh);
}

void ChangeCounter::Watch(PaintCanvas& canvas, const Mesh* mask, std::shared_ptr<const Texture> reference,
                          int subMesh) {
    const Texture& watched = canvas.GetTexture();
    if (!reference || reference == canvas.StartTexture()) {
        // The canvas's own start texture is shared instead of copied.
        reference = canvas.StartTexture(); // immutable already
    } else {
        // Texels are compared at the same index, so size and format must match. The throw comes
        // before any member changes, so a refused call keeps the earlier reference.
        if (reference->Width() != watched.Width() || reference->Height() != watched.Height() ||
            reference->Format() != watched.Format())
            throw std::invalid_argument(
                fmt::format("paint: ChangeCounter reference '{}' is {}x{} with {} channels, the watched "
                            "texture '{}' {}x{} with {}",
                            reference->Name(), reference->Width(), reference->Height(), reference->Channels(),
                            watched.Name(), watched.Width(), watched.Height(), watched.Channels()));
        reference = std::make_shared<const Texture>(*reference);
    }
    // Reference and channel count are set before Begin because the counting overrides read both.
    m_reference = std::move(reference);
    m_channels = watched.Channels();
    Begin(canvas, mask, subMesh);
}

void ChangeCounter::SetTolerance(int levels) {
    if (levels < 0 || levels > 255)
        throw std::invalid_argument(
            fmt::format("paint: ChangeCounter tolerance {} (must be within 0..255)", levels));
    m_tolerance = levels;
    // A new tolerance can change the verdict on texels that were not painted, so the whole count
    // is redone.
    Recount();
}

// Equal to the reference within the tolerance, on every channel the texture has.
namespace {
// The returned test holds a raw pointer into the reference's pixels; m_reference keeps them alive
// while it runs. With tolerance 2, a reference value of 100 accepts 98 to 102.
auto EqualTest(const std::uint8_t* reference, int channels, int tolerance) {
    return [=](const std::uint8_t* pixel, std::size_t index) {
        // Turns a texel index into a byte offset: texel 10 starts at byte 30 with three channels,
        // at byte 40 with four.
        const std::uint8_t* ref = reference + index * static_cast<std::size_t>(channels);
        for (int c = 0; c < channels; ++c)
            if (std::abs(int(pixel[c]) - int(ref[c])) > tolerance) return false;
        return true;
    };
}
} // namespace

void ChangeCounter::CountAll() {
    CountAllWith(EqualTest(m_reference->Pixels().data(), m_channels, m_tolerance));
}

void ChangeCounter::CountChanges(std::span<const TexelChange> changes) {
    CountChangesWith(changes, EqualTest(m_reference->Pixels().data(), m_channels, m_tolerance));
}
} // namespace atelier
