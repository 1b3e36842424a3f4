/*
 * Turns a garment number and a state into a full description of the garment's look. A fixed table
 * holds one base row per number; For copies that row into a GarmentStyle and then adjusts colours,
 * lengths, sleeves and neckline for the state. The lookups share that one table, so a new row
 * shows up in Numbers, Has and For together. Nothing changes after the first use, and each call to
 * For returns a fresh value.
 */
#include "game/presentation/characters/GarmentStyle.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace atelier {
namespace {
// One table row. The rows fill these fields by position, so reordering them here means reordering
// every row.
struct Base {
    bool combined;
    BodyBuild build;
    GarmentCut cut;
    Sleeve sleeve;
    Neckline neck;
    float length;
    float flare;
    Color top, bottom, trim;
};

constexpr Color Mint{0.66f, 0.90f, 0.80f}, Lavender{0.78f, 0.72f, 0.95f}, Peach{1.0f, 0.78f, 0.66f},
    Sky{0.66f, 0.82f, 0.98f}, Cream{1.0f, 0.96f, 0.86f}, Lemon{1.0f, 0.93f, 0.60f}, Rose{0.98f, 0.66f, 0.76f},
    Coral{1.0f, 0.62f, 0.56f}, Lilac{0.86f, 0.70f, 0.92f}, Sage{0.70f, 0.84f, 0.66f}, White{0.98f, 0.98f, 0.98f},
    Navy{0.38f, 0.46f, 0.70f}, Berry{0.80f, 0.42f, 0.62f}, Aqua{0.56f, 0.86f, 0.90f};

// Built on the first call, then shared. The map keeps its keys sorted and unique: a number entered
// twice would lose one of its rows without an error. Dress rows repeat one colour for top and
// bottom.
const std::map<int, Base>& Table() {
    using C = GarmentCut;
    static const std::map<int, Base> t = {
        {101, {false, BodyBuild::Old, C::TopAndSkirt, Sleeve::Short, Neckline::Round, 0.42f, 0.05f, Mint, Lavender, White}},
        {102, {false, BodyBuild::Old, C::Dress, Sleeve::None, Neckline::Scoop, 0.46f, 0.07f, Peach, Peach, Cream}},
        {1001, {false, BodyBuild::Old, C::TopAndSkirt, Sleeve::Long, Neckline::Round, 0.55f, 0.08f, Sky, Cream, White}},
        {1002, {false, BodyBuild::Old, C::Dress, Sleeve::Short, Neckline::Scoop, 0.44f, 0.09f, Lemon, Lemon, White}},
        {2001, {false, BodyBuild::Old, C::Dress, Sleeve::None, Neckline::Round, 0.72f, 0.12f, Rose, Rose, Cream}},
        {3001, {true, BodyBuild::Old, C::Dress, Sleeve::Short, Neckline::Round, 0.48f, 0.08f, Coral, Coral, White}},
        {3002, {true, BodyBuild::Old, C::TopAndSkirt, Sleeve::None, Neckline::Scoop, 0.40f, 0.06f, Lilac, Sage, White}},
        {3003, {true, BodyBuild::Old, C::Dress, Sleeve::Long, Neckline::Round, 0.60f, 0.10f, Aqua, Aqua, Cream}},
        {3004, {true, BodyBuild::Old, C::TopAndSkirt, Sleeve::Short, Neckline::Round, 0.50f, 0.07f, Cream, Berry, Rose}},
        {3005, {true, BodyBuild::Old, C::TopAndTrousers, Sleeve::Long, Neckline::Round, 0.0f, 0.0f, White, Navy, Navy}},
        {3006, {true, BodyBuild::Old, C::Dress, Sleeve::None, Neckline::Scoop, 0.52f, 0.11f, Sage, Sage, Cream}},
        {3007, {true, BodyBuild::Old, C::TopAndSkirt, Sleeve::Long, Neckline::Scoop, 0.45f, 0.05f, Lilac, Sky, White}},
        {3008, {true, BodyBuild::Old, C::Dress, Sleeve::Short, Neckline::Scoop, 0.66f, 0.13f, Lavender, Lavender, White}},
        {4001, {false, BodyBuild::New, C::Dress, Sleeve::Short, Neckline::Round, 0.50f, 0.09f, Mint, Mint, White}},
        {4002, {false, BodyBuild::New, C::TopAndSkirt, Sleeve::None, Neckline::Scoop, 0.42f, 0.06f, Rose, Cream, White}},
        {5001, {true, BodyBuild::Old, C::Dress, Sleeve::Long, Neckline::Scoop, 0.56f, 0.10f, Lemon, Lemon, Coral}},
        {5002, {true, BodyBuild::Old, C::TopAndSkirt, Sleeve::Short, Neckline::Round, 0.48f, 0.09f, Aqua, Lilac, White}},
        {6001, {true, BodyBuild::Old, C::Dress, Sleeve::None, Neckline::Round, 0.62f, 0.14f, Berry, Berry, Cream}},
        {7001, {true, BodyBuild::Old, C::Dress, Sleeve::Short, Neckline::Scoop, 0.50f, 0.10f, Sky, Sky, White}},
    };
    return t;
}

// A finished garment is richer in colour: push away from grey.
Color Richer(Color c) {
    // Each channel moves half as far again from the mean, then drops by 0.04. Mint (0.66, 0.90,
    // 0.80) has a mean of 0.787 and becomes about (0.56, 0.92, 0.77). The clamp matters for bright
    // colours: Lemon's red would reach 1.04.
    const float grey = (c.r + c.g + c.b) / 3.0f;
    const auto f = [&](float v) { return std::clamp(grey + (v - grey) * 1.5f - 0.04f, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), 1};
}
} // namespace

// Ascending, because the map is walked in key order. The list is copied once, so the returned
// reference stays valid.
const std::vector<int>& GarmentStyles::Numbers() {
    static const std::vector<int> numbers = [] {
        std::vector<int> n;
        for (const auto& [k, v] : Table()) n.push_back(k);
        return n;
    }();
    return numbers;
}

bool GarmentStyles::Has(int absoluteNumber) { return Table().count(absoluteNumber) != 0; }

GarmentStyle GarmentStyles::For(int absoluteNumber, GarmentState state) {
    const auto it = Table().find(absoluteNumber);
    if (it == Table().end())
        throw std::invalid_argument("characters: no garment " + TemplateName(absoluteNumber, state));
    const Base& b = it->second;
    GarmentStyle s;
    s.number = absoluteNumber;
    s.state = state;
    s.combined = b.combined;
    s.build = b.build;
    s.cut = b.cut;
    s.sleeve = b.sleeve;
    s.neckline = b.neck;
    s.skirtLength = b.length;
    s.flare = b.flare;
    s.top = b.top;
    s.bottom = b.bottom;
    s.trim = b.trim;
    // Shoes pick up the skirt or trousers, a shade deeper.
    s.shoes = MixOpaque(b.bottom, Color{0.42f, 0.30f, 0.36f}, 0.35f);
    // The shoes are already set from the table's bottom colour, so they look the same in every
    // state.
    switch (state) {
    case GarmentState::Initial:
        // As it arrives: the colours a little washed out.
        s.top = MixOpaque(b.top, White, 0.2f);
        s.bottom = MixOpaque(b.bottom, White, 0.2f);
        // Taken after the top is lightened, so the trim blends in with it. The table's trim colour
        // survives only in the finished state.
        s.trim = s.top;
        break;
    case GarmentState::Finish:
        s.top = Richer(b.top);
        s.bottom = Richer(b.bottom);
        // Garment 101 goes from length 0.42 and flare 0.05 to about 0.344 and 0.068. Trousers have
        // zero for both and stay at zero.
        s.skirtLength *= 0.82f;
        s.flare *= 1.35f;
        // Sleeveless garments stay sleeveless.
        if (s.sleeve == Sleeve::Long) s.sleeve = Sleeve::Short;
        s.neckline = Neckline::Scoop;
        break;
    case GarmentState::Undone:
        // Cut, neckline, length and flare keep their table values.
        s.top = s.bottom = s.trim = Color{0.93f, 0.92f, 0.90f};
        s.sleeve = Sleeve::None;
        break;
    }
    return s;
}

// Does not check the table, which lets For use it to name an unknown garment in its error.
std::string GarmentStyles::TemplateName(int absoluteNumber, GarmentState state) {
    const char* prefix = state == GarmentState::Initial  ? "Clothes_Initial_"
                         : state == GarmentState::Finish ? "Clothes_Finish_"
                                                         : "Clothes_Undone_";
    return prefix + std::to_string(absoluteNumber);
}
} // namespace atelier
