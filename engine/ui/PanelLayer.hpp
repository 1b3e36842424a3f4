#pragma once
// Panel layers, bottom to top: a panel on a higher layer is drawn above every panel of lower layers.
#include <string_view>

namespace atelier {
enum class PanelLayer { BelowPage, Common, PopUp, Guide, Forward, AlwaysOnTop };

constexpr std::string_view ToString(PanelLayer layer) {
    switch (layer) {
    case PanelLayer::BelowPage: return "belowpage";
    case PanelLayer::Common: return "common";
    case PanelLayer::PopUp: return "popup";
    case PanelLayer::Guide: return "guide";
    case PanelLayer::Forward: return "forward";
    case PanelLayer::AlwaysOnTop: return "top";
    }
    return "?";
}
} // namespace atelier
