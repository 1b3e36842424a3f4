#pragma once
// The furniture the rooms share, grown into a RoomMeshBuilder: floors, walls, curtains, rugs,
// plants, lamps, tables, a clothes rail and a standing mirror. Positions are in the room's space;
// y = floor is where each piece stands.
#include "engine/core/Math.hpp"

namespace atelier {
class RoomMeshBuilder;

class RoomDecor {
public:
    // Planks along x between x0..x1, z0..z1, top at y, in two alternating tones.
    static void PlankFloor(RoomMeshBuilder& b, float x0, float x1, float z0, float z1, float y, Color light,
                           Color dark, float plankWidth = 0.32f);
    // A wall from a to b (floor points) facing the side `inward` points to: a skirting board, a
    // panelled lower band, the upper wall and a crown moulding.
    static void Wall(RoomMeshBuilder& b, const Vec3& a, const Vec3& c, float height, const Vec3& inward, Color lower,
                     Color upper, Color trim);
    // A gathered curtain hanging at z between x0..x1 and y0..y1, facing -z.
    static void Curtain(RoomMeshBuilder& b, float x0, float x1, float y0, float y1, float z, int folds, float depth,
                        Color color);
    // A round rug: a border ring and a centre, lying on y.
    static void Rug(RoomMeshBuilder& b, const Vec3& center, float radius, Color field, Color border);
    static void Plant(RoomMeshBuilder& b, const Vec3& base, float scale, Color pot);
    // A table: rounded top at height `height`, four tapered legs.
    static void Table(RoomMeshBuilder& b, const Vec3& floorCenter, const Vec2& size, float height, Color top,
                      Color legs);
    // A rail on two posts with garments on hangers; it stands along x, centred on base.
    static void ClothesRail(RoomMeshBuilder& b, const Vec3& base, float width, float height);
    // An oval standing mirror facing -z: the frame and stand go into frame, the glass into glass.
    static void StandingMirror(RoomMeshBuilder& frame, RoomMeshBuilder& glass, const Vec3& base, float height,
                               float width, Color frameColor);
    // A round wall lamp (its shade glows) facing -z.
    static void WallLampGlow(RoomMeshBuilder& glow, const Vec3& center, float radius);
    static void Stool(RoomMeshBuilder& b, const Vec3& base, float height, Color seat, Color legs);
    // A framed picture hanging on a wall facing -z.
    static void Picture(RoomMeshBuilder& b, const Vec3& center, const Vec2& size, Color frame, Color canvas,
                        Color motif);
};
} // namespace atelier
