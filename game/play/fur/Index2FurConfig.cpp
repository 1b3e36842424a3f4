#include "game/play/fur/Index2FurConfig.hpp"

#include <array>
#include <charconv>

namespace atelier {
FurBone Index2FurConfig::M_GetBoneName(int index) {
    switch (index) {
    case 1:
    case 2: return {"Bip001 Spine2", FurLocation::Body};
    case 3: return {"Bip001 L UpperArm", FurLocation::Body};
    case 4: return {"Bip001 L Thigh", FurLocation::Body};
    case 5: return {"Bip001 Head", FurLocation::Head};
    case 6: return {"Bip001 R Hand", FurLocation::Body};
    case 7: return {"Bip001 Spine", FurLocation::Body};
    default: return {"", FurLocation::Body};
    }
}

bool Index2FurConfig::ParseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return false;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = Color(static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
                static_cast<float>(value & 0xFF) / 255.0f, 1.0f);
    return true;
}

Color Index2FurConfig::M_GetColor(int index) {
    static constexpr std::array<std::string_view, 9> kColors = {"AB3434", "FF5AB1", "6588DD", "FF86FF", "FF4931",
                                                                 "FF08E4", "DDDCD4", "65CA49", "0057FF"};
    Color c(0, 0, 0, 1);
    if (index >= 1 && index <= static_cast<int>(kColors.size()))
        ParseHtmlColor("#" + std::string(kColors[static_cast<std::size_t>(index - 1)]), c);
    return c;
}

FurModelInfo Index2FurConfig::M_GetModelInfo(int index) {
    // The arm and the hand are placed for our customers' proportions and her pose in the step: the
    // arm a little lower and smaller so the whole patch (the far end of the arm included) is on
    // screen, the hand with her right side to the camera and the back of the hand in the middle.
    switch (index) {
    case 1: return {{0, -2.87f, 0.37f}, {0, 180, 0}, 3};
    case 2: return {{0, -3.313f, 0.308f}, {0, 0, 0}, 3.5f};
    case 3: return {{-0.3f, -2.58f, 0.53f}, {0, -115, 0}, 2.7f};
    case 4: return {{-0.08f, -1.51f, 0.91f}, {0, -90, 0}, 4};
    case 5: return {{0, -4.588f, 0.38f}, {0, 180, 0}, 4};
    case 6: return {{-0.3f, -4.83f, 3.2f}, {0, 90, 0}, 4.5f};
    case 7: return {{0, -2.85f, 0.37f}, {0, -180, 0}, 4};
    default: return {{0, 0, 0}, {0, 0, 0}, 0};
    }
}

std::string Index2FurConfig::FurTemplateName(int kind, int index) {
    return std::string(M_GetFurPreName(kind)) + std::to_string(index);
}
} // namespace atelier
