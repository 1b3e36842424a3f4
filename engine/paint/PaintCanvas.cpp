/*
 * Blends brush strokes into a texture's CPU pixels and reports what changed. A stamp turns its uv
 * segment into texel units, then into a brush space where the radius is 1; there it walks the
 * rows, tests distance and island owner, blends, and writes back the texels whose rounded value
 * differs. Those texels and their old values gather in one list shared between stamps, which feeds
 * the dirty rectangle and then the watchers. Restoring the start pixels or editing them from
 * outside bypasses that list and makes watchers count again. Watchers are held as plain pointers,
 * so they must be removed before they die.
 */
#include "engine/paint/PaintCanvas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace atelier {
namespace {
// Rounds to the nearest level by adding a half before truncating: 191.5 becomes 192. The clamp
// keeps slight overshoot from wrapping when the value is later narrowed to a byte.
int ToInt(float v) {
    return std::clamp(static_cast<int>(v + 0.5f), 0, 255);
}
// Wraps negatives upwards too: -0.25 gives 0.75. For a tiny negative the subtraction can round to
// exactly 1, which is why the sampler caps its texel index at size - 1.
float Fract(float v) {
    return v - std::floor(v);
}

// The replacement texel under canvas texel (x, y): same uv, times the tiling, wrapped.
std::array<float, 4> SampleReplace(const Texture& src, const TexelSpace& space, int x, int y, Vec2 tiling) {
    Vec2 uv = space.CentreUv(x, y);
    float su = Fract(uv.x * tiling.x), sv = Fract(uv.y * tiling.y);
    int sx = std::min(src.Width() - 1, static_cast<int>(su * static_cast<float>(src.Width())));
    int sy = std::min(src.Height() - 1, static_cast<int>(sv * static_cast<float>(src.Height())));
    const std::uint8_t* p = src.PixelAt(sx, sy);
    return {float(p[0]), float(p[1]), float(p[2]), src.Channels() == 4 ? float(p[3]) : 255.0f};
}

// The texels of a row that may lie in the capsule (brush space: radius 1, segment from 0 to dn; the
// row at height qy). The capsule is convex, so its row is one interval: the hull of its two end
// discs' rows and its straight part's row. One texel of margin; the distance test stays exact.
std::pair<int, int> CapsuleRow(float qy, Vec2 dn, float cx, float rx) {
    // Starts as an empty interval (lo above hi), so a row that no part touches is still empty at
    // the end.
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    auto disc = [&](Vec2 c) {
        float dy = qy - c.y;
        if (dy * dy >= 1) return;
        float w = std::sqrt(1 - dy * dy);
        lo = std::min(lo, c.x - w), hi = std::max(hi, c.x + w);
    };
    disc({0, 0});
    disc(dn);
    float len = glm::length(dn);
    if (len > 0) {
        // |cross(q, u)| < 1 and 0 <= dot(q, dn) <= |dn|², each an interval of x (or all, or none).
        Vec2 u = dn / len;
        float a0 = -std::numeric_limits<float>::infinity(), a1 = -a0;
        auto slab = [&](float slope, float offset, float from, float to) { // from <= slope * x + offset <= to
            if (slope == 0) {
                // A slope of 0 means the condition doesn't depend on x: it holds for the whole row
                // or for none of it. 1 > 0 marks the interval empty, and later slabs can only
                // narrow it, so it stays empty.
                if (offset < from || offset > to) a0 = 1, a1 = 0;
                return;
            }
            float l = (from - offset) / slope, h = (to - offset) / slope;
            if (l > h) std::swap(l, h);
            a0 = std::max(a0, l), a1 = std::min(a1, h);
        };
        // The cross product bounds the distance from the line, the dot product the position along
        // it. With dn = (2, 0) and qy = 0.5 the first sets no limit and the second gives 0..2; the
        // discs reach 0.866 to either side of x = 0 and x = 2, so the row runs from -0.866 to
        // 2.866.
        slab(u.y, -qy * u.x, -1, 1);
        slab(dn.x, qy * dn.y, 0, len * len);
        if (a0 <= a1) lo = std::min(lo, a0), hi = std::max(hi, a1);
    }
    if (!(lo <= hi)) return {1, 0};
    // Texel x has its centre at x + 0.5, hence the half taken off. With cx = 10, rx = 4 and lo..hi
    // = -1..1 this gives 5.5..13.5, returned as 4..15 with the margin. The limits of ±1e9 keep the
    // conversion to int defined.
    float left = cx + lo * rx - 0.5f, right = cx + hi * rx - 0.5f;
    return {static_cast<int>(std::max(-1e9f, std::floor(left))) - 1,
            static_cast<int>(std::min(1e9f, std::ceil(right))) + 1};
}

Vec3 DecodeNormal(float r, float g, float b) {
    return Vec3(r, g, b) * (2.0f / 255.0f) - 1.0f;
}
} // namespace

PaintCanvas::PaintCanvas(std::shared_ptr<Texture> texture) : m_texture(std::move(texture)) {
    if (!m_texture) throw std::invalid_argument("paint: canvas without a texture");
    if (m_texture->Width() <= 0 || m_texture->Height() <= 0)
        throw std::invalid_argument(fmt::format("paint: canvas texture '{}' is {}x{}", m_texture->Name(),
                                                m_texture->Width(), m_texture->Height()));
    // Changed texels are reported with a 32-bit index, so the texel count must fit one. The
    // product is taken in size_t so that it doesn't overflow int first.
    if (static_cast<std::size_t>(m_texture->Width()) * static_cast<std::size_t>(m_texture->Height()) >
        std::numeric_limits<std::uint32_t>::max())
        throw std::invalid_argument(
            fmt::format("paint: canvas texture '{}' is too large", m_texture->Name()));
    m_start = std::make_shared<const Texture>(*m_texture);
}

PaintCanvas::~PaintCanvas() {
    // The list is moved out first, so a watcher that removes itself during the call doesn't
    // disturb this loop.
    auto watchers = std::move(m_watchers);
    for (auto* w : watchers)
        w->OnCanvasGone(*this);
}

void PaintCanvas::SetIslands(std::shared_ptr<const UvIslandMap> islands) {
    // Stamp uses one index for both pixels and owners, so the two grids must match exactly. Null
    // is accepted and lifts the island restriction.
    if (islands &&
        (islands->Space().width != m_texture->Width() || islands->Space().height != m_texture->Height()))
        throw std::invalid_argument(fmt::format("paint: island map of {}x{} for texture '{}' of {}x{}",
                                                islands->Space().width, islands->Space().height,
                                                m_texture->Name(), m_texture->Width(), m_texture->Height()));
    m_islands = std::move(islands);
}

PaintCanvas::StampResult PaintCanvas::Stamp(Vec2 from, Vec2 to, const PaintBrush& brush, int island) {
    brush.Validate();
    StampResult result;
    if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y))
        return result;

    const TexelSpace space = Space();
    const int channels = m_texture->Channels();
    const float rx = brush.radius * static_cast<float>(space.width);
    const float ry = brush.radius * static_cast<float>(space.height);
    const Vec2 c0 = space.ToTexel(from), c1 = space.ToTexel(to);
    // Brush space: the radius is 1 on both axes, the segment runs from 0 to dn.
    const Vec2 dn{(c1.x - c0.x) / rx, (c1.y - c0.y) / ry};
    const float dd = glm::dot(dn, dn);

    // Bounding box of the capsule, clipped to the texture. A stroke wholly outside leaves it empty
    // and returns before anything is touched.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(c0.x, c1.x) - rx)));
    const int x1 = std::min(space.width - 1, static_cast<int>(std::ceil(std::max(c0.x, c1.x) + rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(c0.y, c1.y) - ry)));
    const int y1 = std::min(space.height - 1, static_cast<int>(std::ceil(std::max(c0.y, c1.y) + ry)));
    if (x0 > x1 || y0 > y1) return result;

    const float color[4] = {brush.color.r * 255.0f, brush.color.g * 255.0f, brush.color.b * 255.0f,
                            brush.color.a * 255.0f};
    const float tint[4] = {brush.color.r, brush.color.g, brush.color.b, brush.color.a};
    const float weight[4] = {Clamp01(brush.channels.x), Clamp01(brush.channels.y), Clamp01(brush.channels.z),
                             Clamp01(brush.channels.w)};
    const bool normals = m_conversion == PaintConversion::NormalMap;
    const PaintBlendMode mode = brush.mode;
    const float opacity = brush.color.a;
    const Vec2 tiling = brush.tiling;
    const Texture* replace =
        mode == PaintBlendMode::ReplaceWithTexture ? brush.replaceTexture.get() : nullptr;
    // The falloff of PaintBrush::Falloff, with its divisions taken out of the loop.
    const float hard = brush.hardness, hard2 = hard * hard, invSoft = hard < 1 ? 1.0f / (1.0f - hard) : 0.0f;
    // For a disc dd is 0; an inverse of 0 makes t 0 below, so distance is measured from the single
    // centre without dividing by zero.
    const float invRx = 1.0f / rx, invDd = dd > 0 ? 1.0f / dd : 0.0f;
    std::uint8_t* pixels = m_texture->Pixels().data();
    const int* owners = m_islands ? m_islands->Owners().data() : nullptr;
    const bool anyIsland = island == UvIslandMap::AnyIsland;

    m_changes.clear();
    int minX = std::numeric_limits<int>::max(), minY = minX, maxX = -1, maxY = -1;
    for (int y = y0; y <= y1; ++y) {
        const float qy = (static_cast<float>(y) + 0.5f - c0.y) / ry;
        auto [xa, xb] = CapsuleRow(qy, dn, c0.x, rx);
        xa = std::max(xa, x0), xb = std::min(xb, x1);
        for (int x = xa; x <= xb; ++x) {
            const float qx = (static_cast<float>(x) + 0.5f - c0.x) * invRx;
            // Position of the nearest point on the segment, 0 at from and 1 at to. Clamping it is
            // what rounds the ends of the stroke.
            const float t = Clamp01((qx * dn.x + qy * dn.y) * invDd);
            const float ox = qx - dn.x * t, oy = qy - dn.y * t;
            const float d2 = ox * ox + oy * oy;
            if (d2 >= 1.0f) continue;
            const std::size_t index = space.Index(x, y);
            if (owners) {
                const int o = owners[index];
                // Unowned texels are skipped even for AnyIsland, while shared ones take paint from
                // every island.
                if (o == UvIslandMap::None || (o != island && o != UvIslandMap::Shared && !anyIsland))
                    continue;
            }
            float strength = 1.0f;
            // Compares squares, so the root is taken only in the soft rim. Hardness 0.5 at
            // distance 0.75 gives sf = 0.5 and strength 0.5. At hardness 1 this branch can't run,
            // since d2 is below 1 here.
            if (d2 > hard2) {
                const float sf = (1.0f - std::sqrt(d2)) * invSoft;
                strength = sf * sf * (3.0f - 2.0f * sf);
            }
            if (strength <= 0) continue;

            std::uint8_t* p = pixels + index * static_cast<std::size_t>(channels);
            // Channels as ints in registers: byte arrays here stall on store-to-load forwarding.
            const int b0 = p[0], b1 = p[1], b2 = p[2], b3 = channels == 4 ? p[3] : 255;
            float t0 = color[0], t1 = color[1], t2 = color[2], t3 = color[3];
            float k = strength;
            float kAlpha = strength;
            switch (mode) {
            case PaintBlendMode::AlphaBlend:
                // With opacity 0.5 at full strength, an alpha of 128 moves halfway to 255 and is
                // stored as 192.
                k = strength * opacity;
                kAlpha = k;
                t3 = 255.0f; // "over": alpha grows towards opaque
                break;
            case PaintBlendMode::Replace:
                break;
            case PaintBlendMode::ReplaceWithTexture: {
                auto s = SampleReplace(*replace, space, x, y, tiling);
                t0 = s[0] * tint[0], t1 = s[1] * tint[1], t2 = s[2] * tint[2], t3 = s[3] * tint[3];
                break;
            }
            }
            int a0, a1, a2;
            if (normals) {
                Vec3 n0 = DecodeNormal(float(b0), float(b1), float(b2));
                Vec3 n1 = DecodeNormal(t0, t1, t2);
                Vec3 n = glm::mix(n0, n1, k * weight[0]);
                float len = glm::length(n);
                // Opposite normals mixed half and half cancel to almost zero length and can't be
                // normalised; the brush's normal is used instead.
                n = len > 1e-6f ? n / len : n1;
                a0 = ToInt((n.x * 0.5f + 0.5f) * 255.0f);
                a1 = ToInt((n.y * 0.5f + 0.5f) * 255.0f);
                a2 = ToInt((n.z * 0.5f + 0.5f) * 255.0f);
            } else {
                a0 = ToInt(float(b0) + (t0 - float(b0)) * k * weight[0]);
                a1 = ToInt(float(b1) + (t1 - float(b1)) * k * weight[1]);
                a2 = ToInt(float(b2) + (t2 - float(b2)) * k * weight[2]);
            }
            const int a3 = channels == 4 ? ToInt(float(b3) + (t3 - float(b3)) * kAlpha * weight[3]) : 255;
            // Weak paint can round back to the old value: 100 moving towards 101 at 0.4 stays 100.
            // Such texels are left out of the list and the rectangle.
            if (((a0 ^ b0) | (a1 ^ b1) | (a2 ^ b2) | (a3 ^ b3)) == 0) continue;

            const std::array<std::uint8_t, 4> before{std::uint8_t(b0), std::uint8_t(b1), std::uint8_t(b2),
                                                     std::uint8_t(b3)};
            p[0] = std::uint8_t(a0), p[1] = std::uint8_t(a1), p[2] = std::uint8_t(a2);
            if (channels == 4) p[3] = std::uint8_t(a3);
            m_changes.push_back({static_cast<std::uint32_t>(index), before});
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (m_changes.empty()) return result;

    result.changed = m_changes.size();
    // The bounds are inclusive, so a single changed texel gives a 1 × 1 rectangle.
    result.rect = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    m_texture->MarkDirty(result.rect);
    // A watcher may stop watching from inside its notification; walk a snapshot.
    auto watchers = m_watchers;
    // The membership check skips a watcher that an earlier one removed during this walk. The
    // changes passed are a view of m_changes, which the next stamp clears, so a watcher must use
    // them within the call and not stamp this canvas from it.
    for (auto* w : watchers)
        if (std::find(m_watchers.begin(), m_watchers.end(), w) != m_watchers.end())
            w->OnTexelsChanged(*this, m_changes);
    return result;
}

void PaintCanvas::RestoreStart() {
    // Copies the values and leaves the start texture as it was, so restoring can be repeated.
    m_texture->Pixels() = m_start->Pixels();
    m_texture->MarkAllDirty();
    NotifyExternalChange();
}

void PaintCanvas::NotifyExternalChange() {
    // Walks a copy so watchers may add or remove themselves meanwhile. Nothing is marked dirty
    // here; RestoreStart does that before calling.
    auto watchers = m_watchers;
    for (auto* w : watchers)
        w->OnCanvasReset(*this);
}

void PaintCanvas::AddWatcher(CanvasWatcher& w) {
    // Adding twice has no effect; a counter listed twice would apply each stamp's difference
    // twice.
    if (std::find(m_watchers.begin(), m_watchers.end(), &w) == m_watchers.end()) m_watchers.push_back(&w);
}

void PaintCanvas::RemoveWatcher(CanvasWatcher& w) {
    std::erase(m_watchers, &w);
}
} // namespace atelier
