/*
 * Builds UI nodes by stacking calls: AddRect makes the child node and places it, the image, raw
 * image and text helpers add their component to that node, and AddButton adds its own on top of
 * AddImage. The parent must already be in a scene, since the new node is created through the
 * parent's scene. The returned reference is the component added last; its node is reached through
 * GetNode.
 */
#include "engine/ui/UiBuilder.hpp"

#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRoot.hpp"

namespace atelier {
RectTransform& UiBuilder::AddRect(Node& parent, std::string name, const UiPlace& place) {
    Node& node = parent.GetScene().CreateNode(std::move(name), &parent);
    node.SetLayer(UiRoot::UiLayer);
    auto& rt = node.AddComponent<RectTransform>(place.anchorMin, place.anchorMax, place.pivot, place.size);
    rt.SetAnchoredPosition(place.position);
    return rt;
}

Image& UiBuilder::AddImage(Node& parent, std::string name, const UiPlace& place, const Sprite& sprite, Color color) {
    auto& rt = AddRect(parent, std::move(name), place);
    auto& img = rt.GetNode().AddComponent<Image>(sprite, color);
    // A border marks a sprite meant for slicing; one without keeps the type the Image starts with.
    if (sprite.HasBorder()) img.SetType(ImageType::Sliced);
    return img;
}

RawImage& UiBuilder::AddRawImage(Node& parent, std::string name, const UiPlace& place, Color color) {
    // Passes a copy of the name, because the next line still needs it for the RawImage itself.
    auto& rt = AddRect(parent, name, place);
    return rt.GetNode().AddComponent<RawImage>(std::move(name), color);
}

Text& UiBuilder::AddText(Node& parent, std::string name, const UiPlace& place, std::string text, float fontSize,
                         Color color) {
    auto& rt = AddRect(parent, std::move(name), place);
    auto& t = rt.GetNode().AddComponent<Text>(std::move(text), fontSize, color);
    // Labels inform, they do not catch the finger meant for the button below them.
    t.SetRaycastTarget(false);
    return t;
}

Button& UiBuilder::AddButton(Node& parent, std::string name, const UiPlace& place, const Sprite& sprite, Color color) {
    Image& img = AddImage(parent, std::move(name), place, sprite, color);
    return img.GetNode().AddComponent<Button>();
}
} // namespace atelier
