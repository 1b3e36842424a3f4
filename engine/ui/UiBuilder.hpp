#pragma once
// Small helpers for building UI trees in code: each makes a child node on the UI layer with a rect
// transform placed by anchor, pivot, anchored position and size, and the control asked for.
#include "engine/core/Math.hpp"
#include "engine/ui/Sprite.hpp"

#include <string>

namespace atelier {
class Button;
class Image;
class Node;
class RawImage;
class RectTransform;
class Text;

struct UiPlace {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0}; // anchored position
    Vec2 size{100, 100}; // size delta
    // Centred on the parent's centre (or on `anchor`), `size` big.
    static UiPlace At(Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
        return {anchor, anchor, {0.5f, 0.5f}, position, size};
    }
    // Fills the parent, inset by `inset` on every side.
    static UiPlace Fill(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
};

class UiBuilder {
public:
    static RectTransform& AddRect(Node& parent, std::string name, const UiPlace& place);
    static Image& AddImage(Node& parent, std::string name, const UiPlace& place, const Sprite& sprite = {},
                           Color color = Color(1, 1, 1, 1));
    static RawImage& AddRawImage(Node& parent, std::string name, const UiPlace& place, Color color = Color(1, 1, 1, 1));
    static Text& AddText(Node& parent, std::string name, const UiPlace& place, std::string text, float fontSize,
                         Color color = Color(1, 1, 1, 1));
    // A button node with an image (its touch target and pressed-tint graphic).
    static Button& AddButton(Node& parent, std::string name, const UiPlace& place, const Sprite& sprite = {},
                             Color color = Color(1, 1, 1, 1));
};
} // namespace atelier
