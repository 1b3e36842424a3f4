#pragma once
// Lookup tables of the hair patch that the shaving and gluing steps work on, by body-part index
// (the first target of the step's entry): the bone the patch hangs under, the hair colour by the
// customer's hair number, and the close-up placement of the customer around that body part.
#include "engine/core/Math.hpp"

#include <string>
#include <string_view>

namespace atelier {
enum class FurLocation { Body = 0, Head = 1 };

struct FurBone {
    std::string_view name; // empty: no such body part
    FurLocation location = FurLocation::Body;
};

struct FurModelInfo {
    Vec3 position{0};
    Vec3 rotation{0}; // local Euler degrees
    float scale = 0;  // 0 outside the body parts: the customer vanishes rather than stand wrongly
};

class Index2FurConfig {
public:
    static constexpr int FirstIndex = 1;
    static constexpr int LastIndex = 7;

    static FurBone M_GetBoneName(int index);
    // "#" + the table's hex, parsed as an HTML colour; black for a hair number without one.
    static Color M_GetColor(int index);
    static FurModelInfo M_GetModelInfo(int index);

    static bool IsBodyPart(int index) { return index >= FirstIndex && index <= LastIndex; }
    // "FurStraight_" for kind 1, "FurCurve_" for any other kind.
    static std::string_view M_GetFurPreName(int kind) { return kind == 1 ? "FurStraight_" : "FurCurve_"; }
    static std::string FurTemplateName(int kind, int index);
    // "#RRGGBB" (or "RRGGBB") to an opaque colour; false (and `out` untouched) for anything else.
    static bool ParseHtmlColor(std::string_view text, Color& out);
};
} // namespace atelier
