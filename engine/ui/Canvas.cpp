#include "engine/ui/Canvas.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

#include <cmath>

namespace atelier {
Canvas::Canvas() = default;
Canvas::~Canvas() = default;

FontLibrary& Canvas::Fonts() {
    if (!m_fonts) m_fonts = std::make_unique<FontLibrary>();
    return *m_fonts;
}

float Canvas::ScaleFactor() const {
    // CanvasSize and ScreenToCanvas divide by the result, so a zero size must yield 1 and not 0.
    if (m_screen.x <= 0 || m_screen.y <= 0 || m_reference.x <= 0 || m_reference.y <= 0) return 1;
    const float sx = m_screen.x / m_reference.x, sy = m_screen.y / m_reference.y;
    switch (m_mode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::ConstantPixelSize: return 1;
    // With sx 2, sy 0.5 and a match of 0.5, the logs 1 and -1 average to 0 and give 1; a linear
    // blend would give 1.25.
    case ScreenMatchMode::MatchWidthOrHeight:
        // Interpolated in log space, so halving one side and doubling the other cancel out.
        return std::exp2(Lerp(std::log2(sx), std::log2(sy), m_match));
    }
    return 1;
}

Mat4 Canvas::CanvasToScreenMatrix() const {
    const float sf = ScaleFactor();
    const Vec2 half = CanvasSize() * 0.5f;
    Mat4 m(1);
    m[0][0] = sf;
    m[1][1] = -sf;
    m[3][0] = half.x * sf;
    m[3][1] = half.y * sf;
    return m;
}

Vec2 Canvas::CanvasToScreen(Vec2 c) const { return Vec2(CanvasToScreenMatrix() * Vec4(c, 0, 1)); }

// Inverse of CanvasToScreenMatrix, written out; the two must change together or touches drift away
// from what is drawn.
Vec2 Canvas::ScreenToCanvas(Vec2 s) const {
    const float sf = ScaleFactor();
    const Vec2 half = CanvasSize() * 0.5f;
    return {s.x / sf - half.x, half.y - s.y / sf};
}

Mat4 Canvas::NodeToCanvas(const Node& node) const {
    Mat4 m(1);
    const Node* canvasNode = &GetNode();
    // Ancestors multiply on the left, and the loop stops before the canvas node so that its own
    // world scale stays out of canvas units.
    for (const Node* n = &node; n && n != canvasNode; n = n->Parent())
        m = glm::translate(Mat4(1), n->LocalPosition()) * glm::mat4_cast(n->LocalRotation()) *
            glm::scale(Mat4(1), n->LocalScale()) * m;
    return m;
}

Vec2 Canvas::WorldToScreen(const Vec3& world) const {
    const Vec4 c = GetNode().WorldToLocal() * Vec4(world, 1);
    return CanvasToScreen(Vec2(c));
}

namespace {
// Where the camera's ray through a canvas point meets the plane of a node (canvas space). The UI
// camera is orthographic and looks along +z.
bool RayOntoPlane(const Mat4& nodeToCanvas, Vec2 canvasPoint, Vec3& hit) {
    const Vec3 o(nodeToCanvas[3]);
    const Vec3 n = glm::cross(Vec3(nodeToCanvas[0]), Vec3(nodeToCanvas[1]));
    // n.z vanishes when the plane is edge-on or when the node's x or y scale is 0, and the next
    // step divides by it.
    if (std::abs(n.z) < 1e-9f) return false;
    const Vec3 origin(canvasPoint, 0);
    // Solves dot(origin + t * z - o, n) = 0 for t. The length of n cancels, so the node's scale
    // does not matter.
    const float t = glm::dot(o - origin, n) / n.z;
    hit = origin + Vec3(0, 0, t);
    return true;
}
} // namespace

bool Canvas::ScreenToWorldInRect(const RectTransform& rect, Vec2 screen, Vec3& world) const {
    Vec3 hit;
    if (!RayOntoPlane(NodeToCanvas(rect.GetNode()), ScreenToCanvas(screen), hit)) return false;
    world = Vec3(GetNode().LocalToWorld() * Vec4(hit, 1));
    return true;
}

bool Canvas::ScreenToLocalInRect(const RectTransform& rect, Vec2 screen, Vec2& local) const {
    const Mat4 n = NodeToCanvas(rect.GetNode());
    Vec3 hit;
    if (!RayOntoPlane(n, ScreenToCanvas(screen), hit)) return false;
    local = Vec2(glm::inverse(n) * Vec4(hit, 1));
    return true;
}

UiRect Canvas::ScreenRectOf(const RectTransform& rect) const {
    const Mat4 m = NodeToScreen(rect.GetNode());
    const UiRect r = rect.Rect();
    Vec2 mn(1e30f), mx(-1e30f);
    for (Vec2 c : {r.Min(), r.Max(), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y)}) {
        const Vec2 p(m * Vec4(c, 0, 1));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return UiRect::FromMinMax(mn, mx);
}

void Canvas::Layout() {
    auto* rt = GetNode().GetComponent<RectTransform>();
    const Vec2 size = CanvasSize();
    UiRect rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    // The canvas rect is the screen in canvas units, centred on the canvas node. Set only on a
    // change, so the tree's transforms stay clean from frame to frame.
    if (rt) {
        if (rt->AnchorMin() != RectTransform::Center || rt->AnchorMax() != RectTransform::Center)
            rt->SetAnchors(RectTransform::Center, RectTransform::Center);
        if (rt->Pivot() != RectTransform::Center) rt->SetPivot(RectTransform::Center);
        if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
    }
    const float ppu = ScaleFactor();
    for (auto& child : GetNode().Children()) M_LayoutNode(*child, rect, ppu);
    GetNode().SetLayoutTaken(false);
}

void Canvas::M_LayoutNode(Node& node, const UiRect& parentRect, float ppu) {
    if (!node.ActiveSelf()) {
        node.SetLayoutSkipped();
        return;
    }
    auto* rt = node.GetComponent<RectTransform>();
    // Nothing marked here or below, the same parent rect as last time and nothing below that lays
    // itself out every pass: the pass would leave every rect as it is.
    if (!node.LayoutDirty() && !node.LayoutKeepsChanging() && (!rt || rt->LaidOutIn(parentRect))) return;
    // Taken before the work, so whatever the work marks (a row placing its children) is seen by
    // the next pass.
    node.SetLayoutTaken(false);
    bool keepsChanging = false;
    UiRect rect{};
    if (rt) {
        rect = rt->ApplyParentRect(parentRect);
        auto* fitter = node.GetComponent<ContentSizeFitter>();
        // Fitters, sliders and rows read what no mark follows (texts, sprites, values, their own
        // fields), so they are laid out in every pass.
        keepsChanging = fitter != nullptr;
        if (fitter && fitter->Enabled() &&
            (fitter->horizontalFit == FitMode::PreferredSize || fitter->verticalFit == FitMode::PreferredSize)) {
            const Vec2 pref = PreferredSizeOf(node, &Fonts(), ppu);
            Vec2 delta = rt->SizeDelta();
            const Vec2 spread = (rt->AnchorMax() - rt->AnchorMin()) * parentRect.Size();
            if (fitter->horizontalFit == FitMode::PreferredSize) delta.x = pref.x - spread.x;
            if (fitter->verticalFit == FitMode::PreferredSize) delta.y = pref.y - spread.y;
            rt->SetSizeDelta(delta);
            rect = rt->RectIn(parentRect);
        }
        if (auto* slider = node.GetComponent<Slider>()) {
            keepsChanging = true;
            slider->UpdateVisuals();
        }
        if (auto* row = node.GetComponent<HorizontalLayoutGroup>()) {
            keepsChanging = true;
            if (row->Enabled()) row->Arrange(rect, &Fonts(), ppu);
        }
    }
    for (auto& child : node.Children()) {
        M_LayoutNode(*child, rect, ppu);
        keepsChanging = keepsChanging || child->LayoutKeepsChanging();
    }
    // Keep a mark the work above set again (SetLayoutTaken clears the flag only).
    const bool dirtyAgain = node.LayoutDirty();
    node.SetLayoutTaken(keepsChanging);
    if (dirtyAgain) node.MarkLayoutDirty();
}

// Disabled buttons are passed over, but an enabled one that is not interactable still ends the
// climb, so it shields any button above it. stopAt itself is not examined.
Button* Canvas::ButtonOf(Node* node, const Node* stopAt) {
    for (Node* n = node; n && n != stopAt; n = n->Parent())
        if (auto* b = n->GetComponent<Button>(); b && b->Enabled()) return b;
    return nullptr;
}

bool Canvas::PointerDown(Vec2 screen) {
    // A second press without a release in between would otherwise leave the earlier button looking
    // held down.
    if (m_pressed && !m_pressedToken.expired()) m_pressed->SetPressed(false, m_clock);
    m_pressed = nullptr;
    const UiHit hit = Raycast(screen);
    if (!hit) return false;
    if (Button* b = ButtonOf(hit.node, &GetNode()); b && b->IsInteractableInHierarchy()) {
        m_pressed = b;
        m_pressedToken = b->LifeToken();
        b->SetPressed(true, m_clock);
    }
    return true;
}

bool Canvas::PointerUp(Vec2 screen) {
    Button* pressed = m_pressedToken.expired() ? nullptr : m_pressed;
    // Cleared before Click runs, and after Click the local pointer is only compared with null, so
    // a handler that destroys the button leaves nothing here to dereference.
    m_pressed = nullptr;
    const UiHit hit = Raycast(screen);
    if (pressed) {
        pressed->SetPressed(false, m_clock);
        // A click needs the finger to come up over the same button it went down on.
        if (hit && ButtonOf(hit.node, &GetNode()) == pressed) pressed->Click();
    }
    // A press that began on a button counts as caught even when the finger comes up off the UI, so
    // the release does not reach the 3D world alone.
    return static_cast<bool>(hit) || pressed != nullptr;
}
} // namespace atelier
