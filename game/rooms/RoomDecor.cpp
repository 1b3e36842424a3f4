/*
 * Builds room furniture from simple solids (boxes, lathes, rods, spheres, sheets) appended to the
 * mesh builder the caller passes in. The functions keep no state of their own; what they share is
 * the builder's current transform. Pieces that need a turned or squeezed frame set that transform,
 * add their parts and reset it before returning, while the others place parts directly in room
 * coordinates and so expect it to be reset on entry. Pieces with a front show it towards -z,
 * except walls, which take their direction from the caller.
 */
#include "game/rooms/RoomDecor.hpp"

#include "game/presentation/RoomKit.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"

#include <cmath>

namespace atelier {
namespace {
using P = RoomKit::Palette;

// Scales the colour and leaves alpha alone. Factors above 1 brighten, as for the wall panels at
// 1.04, and nothing is clamped here.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
} // namespace

void RoomDecor::PlankFloor(RoomMeshBuilder& b, float x0, float x1, float z0, float z1, float y, Color light, Color dark,
                           float plankWidth) {
    // The width is refitted so that whole planks fill the depth: 5 units at 0.32 give 15.6,
    // rounded to 16 planks of 0.3125. At least one plank is laid.
    const int planks = std::max(1, static_cast<int>(std::round((z1 - z0) / plankWidth)));
    const float w = (z1 - z0) / planks;
    for (int i = 0; i < planks; ++i) {
        // Alternate tones, and a hair-thin gap between planks that reads as a joint.
        const Color c = (i % 2 == 0) ? light : dark;
        const float zc = z0 + w * (i + 0.5f);
        // The centre sits half a thickness below y, so the walking surface is exactly at y. The
        // underlay is 0.01 lower, which keeps the two tops from sharing a plane.
        b.Box({(x0 + x1) * 0.5f, y - 0.05f, zc}, {x1 - x0, 0.1f, w - 0.006f}, c, false);
    }
    // The dark underlay shows through the joints.
    b.Box({(x0 + x1) * 0.5f, y - 0.06f, (z0 + z1) * 0.5f}, {x1 - x0, 0.1f, z1 - z0}, Shade(dark, 0.8f), false);
}

void RoomDecor::Wall(RoomMeshBuilder& b, const Vec3& a, const Vec3& c, float height, const Vec3& inward, Color lower,
                     Color upper, Color trim) {
    // The two floor points must differ, because the direction is divided by their distance.
    const Vec3 along = c - a;
    const float length = glm::length(along);
    const Vec3 x = along / length;
    // Only the part of `inward` square to the wall counts, flattened to the horizontal, so a rough
    // direction will do. One parallel to the wall leaves nothing to normalize.
    Vec3 n = inward - x * glm::dot(inward, x);
    n = glm::normalize(Vec3(n.x, 0, n.z));
    // Local frame: x along the wall, y up, -z towards the room.
    Mat4 m(1);
    m[0] = Vec4(x, 0);
    m[1] = Vec4(0, 1, 0, 0);
    m[2] = Vec4(-n, 0);
    m[3] = Vec4((a + c) * 0.5f, 1);
    b.SetTransform(m);
    // The upper wall's face lies at local z = 0 with its thickness behind it; band, panels and
    // trims stand out from there towards the room. Each long strip is 0.002 shorter than the one
    // before, so their end faces do not coincide.
    b.Box({0, height * 0.5f, 0.06f}, {length, height, 0.12f}, upper, false);
    b.Box({0, 0.5f, -0.012f}, {length - 0.002f, 1.0f, 0.024f}, lower, false);
    // Panels are at least 0.75 apart on walls that long: 4 units give 5 panels at a pitch of 0.8,
    // each 0.64 wide. Shorter walls get one.
    const int panels = std::max(1, static_cast<int>(length / 0.75f));
    const float pw = length / panels;
    for (int i = 0; i < panels; ++i)
        b.Box({-length * 0.5f + pw * (i + 0.5f), 0.55f, -0.03f}, {pw - 0.16f, 0.62f, 0.014f}, Shade(lower, 1.04f), false);
    b.Box({0, 1.0f, -0.026f}, {length - 0.004f, 0.05f, 0.05f}, trim, false);
    b.Box({0, 0.06f, -0.03f}, {length - 0.006f, 0.12f, 0.06f}, trim, false);
    b.Box({0, height - 0.06f, -0.035f}, {length - 0.008f, 0.12f, 0.07f}, trim);
    // Later pieces go into the same builder and would otherwise land in this wall's frame.
    b.ResetTransform();
}

void RoomDecor::Curtain(RoomMeshBuilder& b, float x0, float x1, float y0, float y1, float z, int folds, float depth,
                        Color color) {
    // Eight segments per fold put vertices on the crests and troughs of the sine; 5 folds need 41
    // columns. `folds` must be at least 1, or u would divide by zero.
    const int columns = folds * 8 + 1, rows = 6;
    b.Sheet(rows, columns,
            [&](int i, int j) {
                // u runs along the width and v from the bottom (0) to the top (1), so folds have
                // their full depth at the floor and 0.55 of it at the rod.
                const float u = static_cast<float>(j) / (columns - 1), v = static_cast<float>(i) / (rows - 1);
                // Gathered at the top, falling open towards the floor.
                const float fold = std::sin(u * folds * 2 * kPi) * depth * (0.55f + 0.45f * (1 - v));
                return Vec3(x0 + (x1 - x0) * u, y0 + (y1 - y0) * v, z + fold);
            },
            {0, 0, -1}, color);
    // The rod it hangs on.
    b.Rod({x0 - 0.08f, y1 + 0.03f, z - depth - 0.02f}, {x1 + 0.08f, y1 + 0.03f, z - depth - 0.02f}, 0.02f, P::Gold);
}

void RoomDecor::Rug(RoomMeshBuilder& b, const Vec3& c, float radius, Color field, Color border) {
    // Profiles are pairs of radius and height. The field starts on the border's top at 0.012 and
    // rises to 0.015, so it covers the middle and leaves the outer 16 percent of the radius as the
    // ring.
    b.Lathe(c, {{0, 0}, {radius, 0}, {radius, 0.008f}, {radius * 0.97f, 0.012f}, {0, 0.012f}}, border, 40);
    b.Lathe(c, {{radius * 0.84f, 0.012f}, {radius * 0.84f, 0.015f}, {0, 0.015f}}, field, 40);
}

void RoomDecor::Plant(RoomMeshBuilder& b, const Vec3& base, float s, Color pot) {
    // The profile turns back inside the rim and ends at 0.24, which leaves the filling 0.02 below
    // the rim at scale 1.
    b.Lathe(base, {{0, 0}, {0.10f * s, 0}, {0.13f * s, 0.22f * s}, {0.145f * s, 0.23f * s}, {0.145f * s, 0.26f * s},
                   {0.125f * s, 0.26f * s}, {0.12f * s, 0.24f * s}, {0, 0.24f * s}},
            pot, 20);
    const Vec3 top = base + Vec3(0, 0.24f * s, 0);
    const Color leaf = P::Leaf, leafLight{0.64f, 0.84f, 0.60f, 1};
    struct Blob {
        Vec3 offset;
        float r;
        bool light;
    };
    // Offsets count from the filling and scale with s. At scale 1 the highest blob ends at 0.24 +
    // 0.33 + 0.081 = 0.651 above the base.
    const Blob blobs[] = {{{0, 0.22f, 0}, 0.13f, false},        {{-0.09f, 0.15f, -0.03f}, 0.10f, true},
                          {{0.09f, 0.17f, -0.02f}, 0.10f, false}, {{0.02f, 0.33f, -0.02f}, 0.09f, true},
                          {{-0.05f, 0.28f, 0.06f}, 0.09f, false}, {{0.06f, 0.09f, -0.07f}, 0.08f, true}};
    for (const Blob& blob : blobs)
        b.Sphere(top + blob.offset * s, Vec3(blob.r * s, blob.r * s * 0.9f, blob.r * s), blob.light ? leafLight : leaf, 6, 10);
}

void RoomDecor::Table(RoomMeshBuilder& b, const Vec3& f, const Vec2& size, float height, Color top, Color legs) {
    // The top's upper face is at `height`. The slab below it ends at height - 0.1, which is where
    // the legs stop.
    b.RoundedBox({f.x, f.y + height - 0.025f, f.z}, {size.x, 0.05f, size.y}, 0.05f, top);
    b.RoundedBox({f.x, f.y + height - 0.075f, f.z}, {size.x - 0.08f, 0.05f, size.y - 0.08f}, 0.03f, Shade(top, 0.9f));
    const float ix = size.x * 0.5f - 0.09f, iz = size.y * 0.5f - 0.09f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.Lathe(f + Vec3(sx * ix, 0, sz * iz), {{0, 0}, {0.018f, 0}, {0.028f, height - 0.1f}, {0, height - 0.1f}}, legs, 10);
}

void RoomDecor::ClothesRail(RoomMeshBuilder& b, const Vec3& base, float width, float height) {
    const float hw = width * 0.5f;
    for (float s : {-1.0f, 1.0f}) {
        b.Rod(base + Vec3(s * hw, 0.03f, 0), base + Vec3(s * hw, height, 0), 0.014f, P::Gold);
        b.Rod(base + Vec3(s * hw, 0.015f, -0.18f), base + Vec3(s * hw, 0.015f, 0.18f), 0.015f, P::Gold);
    }
    b.Rod(base + Vec3(-hw - 0.02f, height, 0), base + Vec3(hw + 0.02f, height, 0), 0.013f, P::Gold);
    const Color garments[] = {P::Lilac, P::Blush, P::Mint, P::Sky, P::Cream, P::Rose};
    // The minimum of two keeps count - 1 from being zero in the spacing below. A width of 1.2
    // gives 9 garments, 0.13 apart.
    const int count = std::max(2, static_cast<int>(width / 0.13f));
    for (int i = 0; i < count; ++i) {
        const float x = -hw + 0.08f + (width - 0.16f) * i / (count - 1);
        const Vec3 hook = base + Vec3(x, height, 0);
        b.Rod(hook + Vec3(-0.09f, -0.07f, 0), hook + Vec3(0.09f, -0.07f, 0), 0.005f, P::Walnut, 6);
        b.Rod(hook + Vec3(0, -0.07f, 0), hook, 0.004f, P::Walnut, 6);
        // A garment on the hanger: a flattened lathe, a dress or a shorter top.
        const float len = (i % 3 == 1) ? 0.42f : 0.7f;
        // Garments up to 0.34 wide overlap at this spacing, so each sits 0.002 further along z and
        // neighbours turn opposite ways. The scale comes last in the product and so acts first,
        // flattening the garment along its own depth before the turn.
        Mat4 m = glm::translate(Mat4(1), hook + Vec3(0, -0.07f, 0.002f * i));
        m = glm::rotate(m, 0.12f * ((i % 2) ? 1.0f : -1.0f), Vec3(0, 1, 0));
        m = glm::scale(m, Vec3(1, 1, 0.32f));
        b.SetTransform(m);
        b.Lathe(Vec3(0), {{0, -len}, {0.16f, -len}, {0.17f, -len + 0.03f}, {0.11f, -len * 0.45f}, {0.1f, -0.03f}, {0, 0}},
                garments[i % 6], 14);
        b.ResetTransform();
    }
}

void RoomDecor::StandingMirror(RoomMeshBuilder& frame, RoomMeshBuilder& glass, const Vec3& base, float height,
                               float width, Color frameColor) {
    // The oval spans 0.13 to 0.97 of the height: a 1.8 mirror is centred at 0.99 and reaches from
    // 0.234 to 1.746.
    const Vec3 c = base + Vec3(0, height * 0.55f, 0);
    const float rx = width * 0.5f, ry = height * 0.42f;
    // The oval frame: a torus squeezed into an ellipse.
    Mat4 m = glm::scale(glm::translate(Mat4(1), c), Vec3(rx, ry, 1));
    frame.SetTransform(m);
    // Dividing by rx cancels the x scale, so the frame's sides stay equally thick whatever the
    // mirror's width.
    frame.Torus(Vec3(0), 1.0f, 0.035f / rx, frameColor, 40, 8);
    frame.ResetTransform();
    // Keep the tube round in z despite the squeeze: a back plate closes it.
    frame.Sphere(c + Vec3(0, 0, 0.02f), {rx * 0.99f, ry * 0.99f, 0.012f}, Shade(frameColor, 0.85f), 8, 28);
    // Legs: a tripod stand behind.
    frame.Rod(c + Vec3(-rx * 0.6f, -ry * 0.8f, 0.03f), base + Vec3(-rx * 0.8f, 0, -0.06f), 0.015f, frameColor);
    frame.Rod(c + Vec3(rx * 0.6f, -ry * 0.8f, 0.03f), base + Vec3(rx * 0.8f, 0, -0.06f), 0.015f, frameColor);
    // This leg runs back to z = 0.35 while the other two end at -0.06, giving the stand its depth.
    frame.Rod(c + Vec3(0, 0, 0.04f), base + Vec3(0, 0, 0.35f), 0.015f, frameColor);
    // The glass: pale sky, with two soft highlight bands a little in front of it.
    glass.Sphere(c + Vec3(0, 0, 0.004f), {rx * 0.93f, ry * 0.95f, 0.004f}, {0.83f, 0.90f, 0.98f, 1}, 8, 28);
    // The bands end at z = -0.002, just clear of the glass, whose front is at 0. The second is
    // wider, 0.065 against 0.035.
    for (int k = 0; k < 2; ++k) {
        Mat4 h = glm::translate(Mat4(1), c + Vec3(-rx * 0.25f + k * rx * 0.3f, ry * 0.15f, -0.003f));
        h = glm::rotate(h, 0.6f, Vec3(0, 0, 1));
        glass.SetTransform(h);
        glass.Box(Vec3(0), {0.035f + 0.03f * k, ry * 0.9f, 0.002f}, {0.96f, 0.98f, 1.0f, 1});
        glass.ResetTransform();
    }
}

void RoomDecor::WallLampGlow(RoomMeshBuilder& glow, const Vec3& center, float radius) {
    glow.Sphere(center, {radius, radius, radius * 0.55f}, {1.0f, 0.94f, 0.80f, 1}, 8, 16);
}

void RoomDecor::Stool(RoomMeshBuilder& b, const Vec3& base, float height, Color seat, Color legs) {
    // The seat starts at height - 0.08, where the legs end, and its crown rises 0.015 above
    // `height`.
    b.Lathe(base + Vec3(0, height - 0.08f, 0),
            {{0, 0}, {0.17f, 0}, {0.19f, 0.03f}, {0.19f, 0.06f}, {0.16f, 0.09f}, {0, 0.095f}}, seat, 24);
    for (int i = 0; i < 3; ++i) {
        // Three legs 120 degrees apart, splayed from radius 0.1 under the seat to 0.15 at the
        // floor.
        const float a = 2 * kPi * i / 3;
        b.Rod(base + Vec3(std::cos(a) * 0.15f, 0, std::sin(a) * 0.15f),
              base + Vec3(std::cos(a) * 0.1f, height - 0.08f, std::sin(a) * 0.1f), 0.014f, legs, 8);
    }
}

void RoomDecor::Picture(RoomMeshBuilder& b, const Vec3& c, const Vec2& size, Color frame, Color canvas, Color motif) {
    // The layers step towards -z so that each shows before the last: frame front at -0.0005,
    // canvas at -0.004, motif shapes at -0.009 and -0.010. Both sides of `size` must exceed 0.06
    // for a canvas to remain.
    b.Box(c + Vec3(0, 0, 0.012f), {size.x, size.y, 0.025f}, frame);
    b.Box(c + Vec3(0, 0, -0.002f), {size.x - 0.06f, size.y - 0.06f, 0.004f}, canvas);
    // A simple motif: a sun and two hills in the palette.
    b.Sphere(c + Vec3(size.x * 0.12f, size.y * 0.12f, -0.006f), {size.x * 0.12f, size.x * 0.12f, 0.003f}, motif, 6, 16);
    b.Sphere(c + Vec3(-size.x * 0.15f, -size.y * 0.32f, -0.007f), {size.x * 0.3f, size.y * 0.16f, 0.003f},
             Shade(motif, 0.85f), 6, 16);
}
} // namespace atelier
