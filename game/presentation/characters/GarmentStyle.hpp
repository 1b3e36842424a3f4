#pragma once
// What each garment number looks like: cut (dress, top and skirt, top and trousers), sleeves,
// neckline, lengths and colours, and how the finished and the undone versions differ from the
// garment as it first arrives (initial: plain pastel; finished: brighter, shorter, more flare,
// with trim; undone: bare cloth, ready for work).
#include "engine/core/Math.hpp"
#include "game/presentation/characters/BipedSkeleton.hpp"
#include <string>
#include <vector>

namespace atelier {
enum class GarmentState { Initial, Finish, Undone };
enum class GarmentCut { Dress, TopAndSkirt, TopAndTrousers };
enum class Sleeve { None, Short, Long };
enum class Neckline { Round, Scoop };

struct GarmentStyle {
    int number = 0;          // the absolute garment number
    GarmentState state = GarmentState::Initial;
    bool combined = false;   // body and garment in one template
    BodyBuild build = BodyBuild::Old;
    GarmentCut cut = GarmentCut::Dress;
    Sleeve sleeve = Sleeve::None;
    Neckline neckline = Neckline::Round;
    float skirtLength = 0.45f; // from the waist down, metres
    float flare = 0.06f;       // how much wider the hem is than the hips
    Color top{1, 1, 1, 1};
    Color bottom{1, 1, 1, 1};
    Color trim{1, 1, 1, 1};
    Color shoes{1, 1, 1, 1};
};

class GarmentStyles {
public:
    // Every garment number the configuration uses, by absolute value.
    static const std::vector<int>& Numbers();
    static bool Has(int absoluteNumber);
    // The style of |clothIndex| in a state; unknown numbers throw naming the garment.
    static GarmentStyle For(int absoluteNumber, GarmentState state);
    // Template name: "Clothes_Initial_n", "Clothes_Finish_n" or "Clothes_Undone_n".
    static std::string TemplateName(int absoluteNumber, GarmentState state);
};
} // namespace atelier
