#include "game/settings/SettingRanges.hpp"

#include <cmath>
#include <string>
#include <string_view>

namespace atelier {
namespace {
bool EndsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

// Named like a duration, a rate or a size: a negative value has no meaning (a negative wait stops a
// step mid-level, a negative speed runs it backwards).
bool NeverNegative(std::string_view key) {
    for (std::string_view tail : {"Time", "Interval", "Seconds", "Speed", "Distance", "Force", "MassScale", "Min", "Max"})
        if (EndsWith(key, tail)) return true;
    return false;
}

bool IsFollowFactor(std::string_view key) { return EndsWith(key, "Lerp"); }

void Walk(const JsonDocument& doc, const nlohmann::json& value, const JsonDocument::Pointer& at, std::string_view key) {
    if (value.is_object()) {
        for (auto& [k, v] : value.items()) Walk(doc, v, at / k, k);
        return;
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) Walk(doc, value[i], at / i, key);
        return;
    }
    if (!value.is_number()) return;
    const double v = value.get<double>();
    if (!std::isfinite(v)) doc.Fail(at, "must be a finite number");
    if (NeverNegative(key) && v < 0) doc.Fail(at, "must not be negative");
    if (IsFollowFactor(key) && (v < 0 || v > 1)) doc.Fail(at, "a follow factor lies between 0 and 1");
}
} // namespace

void CheckSettingRanges(const JsonDocument& asset) { Walk(asset, asset.Root(), JsonDocument::Pointer(), ""); }
} // namespace atelier
