// The canvas's two tree walks: building the draw list and ray casting a screen point. Both walk in
// painter's order; fade groups, masks and press feedback fold in on the way down.
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMeshBuilder.hpp"

#include <cmath>

namespace atelier {
// Everything a node inherits from the nodes above it. Both walks copy it at each node and change
// only the copy, so a group or mask reaches the node and its subtree but not its siblings. clip is
// the draw list's handle for the mask, with -1 while no mask applies; ray casting fills only
// clipRect and clipped.
struct Canvas::Walk {
    FadeGroup::State group;
    int clip = -1;
    UiRect clipRect{};
    bool clipped = false;
};

namespace {
// Scales first, then rotates, then translates, so a node turns and grows about its own origin
// before it moves into its parent's space.
Mat4 LocalMatrix(const Node& n) {
    return glm::translate(Mat4(1), n.LocalPosition()) * glm::mat4_cast(n.LocalRotation()) *
           glm::scale(Mat4(1), n.LocalScale());
}

// Transforms all four corners because rotation can make any of them the extreme. A 100 x 100 rect
// turned by 45 degrees gives a box about 141 x 141, so a rotated mask clips to that box and not to
// its slanted edges.
UiRect ScreenBounds(const Mat4& m, const UiRect& r) {
    Vec2 mn(1e30f), mx(-1e30f);
    for (Vec2 c : {r.Min(), r.Max(), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y)}) {
        const Vec2 p(m * Vec4(c, 0, 1));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return UiRect::FromMinMax(mn, mx);
}

// The local point under a screen point, through the 2D part of the transform; false when the
// transform collapses (scale 0), which is how a hidden-by-scale control drops out of ray casts.
bool ToLocal(const Mat4& m, Vec2 screen, Vec2& local) {
    // Solves screen = t + a * x + b * y by Cramer's rule. With a = (2, 0), b = (0, -2), t = (360,
    // 640) and the point (380, 600), d is (20, -40) and det is -4, which gives local (10, 20). The
    // y flip makes det negative, hence the absolute value in the test.
    const Vec2 a(m[0]), b(m[1]), t(m[3]);
    const float det = a.x * b.y - b.x * a.y;
    if (std::abs(det) < 1e-12f) return false;
    const Vec2 d = screen - t;
    local = {(d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det};
    return true;
}

} // namespace

void Canvas::BuildDrawList(UiDrawList& out) {
    out.Clear();
    out.SetScreenSize(m_screen);
    UiMeshBuilder mb(out, &Fonts());
    const Mat4 toScreen = CanvasToScreenMatrix();
    const Vec2 size = CanvasSize();
    // The rect is centred on the origin, as canvas points are: a 720 x 1280 canvas spans x from
    // -360 to 360.
    const UiRect canvasRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Walk w;
    for (auto& child : GetNode().Children()) M_Draw(*child, toScreen, canvasRect, w, mb, out);
}

void Canvas::M_Draw(Node& node, const Mat4& parentToScreen, const UiRect& parentRect, const Walk& parentWalk,
                    UiMeshBuilder& mb, UiDrawList& out) {
    if (!node.ActiveSelf()) return;
    Mat4 m = parentToScreen * LocalMatrix(node);
    Walk w = parentWalk;
    // The group folds in before the button and alpha checks below, which read the combined state.
    if (auto* g = node.GetComponent<FadeGroup>(); g && g->Enabled()) w.group.Apply(*g);
    auto* rt = node.GetComponent<RectTransform>();
    // A node without a RectTransform hands an empty rect to its children, not its parent's rect.
    const UiRect rect = rt ? rt->RectIn(parentRect) : UiRect{};

    Color tint(1, 1, 1, 1);
    if (auto* b = node.GetComponent<Button>(); b && b->Enabled()) {
        const float k = b->PressAmount(m_clock);
        if (k > 0) {
            // Moves the rect's centre to the origin, scales, and moves back, so the control
            // shrinks in place. The change goes into m, so children shrink along with it, while
            // tint stays with this node's own graphics.
            const Vec2 c = rect.Center();
            const float s = Lerp(1, b->pressedScale, k);
            m = m * glm::translate(Mat4(1), Vec3(c, 0)) * glm::scale(Mat4(1), Vec3(s, s, 1)) *
                glm::translate(Mat4(1), Vec3(-c, 0));
            tint = Mix(tint, b->pressedTint, k);
        }
        // Comes after the press tint and replaces it, so a disabled button never shows a mix of
        // the two.
        if (!b->Interactable() || !w.group.interactable) tint = b->disabledTint;
    }
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->Enabled()) {
        const UiRect r = ScreenBounds(m, rect);
        // Nested masks can only narrow the visible area. The clip is set before this node's
        // graphics are drawn, so a mask also cuts its own node's graphics.
        w.clipRect = w.clipped ? w.clipRect.Intersect(r) : r;
        w.clipped = true;
        w.clip = out.AddClip(w.clipRect);
    }
    // Skips only this node's graphics. The children are still walked, because a group below that
    // ignores its parents starts again from full alpha.
    if (w.group.alpha > 0) {
        mb.SetTransform(m);
        mb.SetTint(Color(tint.r, tint.g, tint.b, w.group.alpha));
        mb.SetClip(w.clip);
        for (auto& c : node.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->Enabled()) g->Populate(mb, rect);
        }
    }
    for (auto& child : node.Children()) M_Draw(*child, m, rect, w, mb, out);
}

UiHit Canvas::Raycast(Vec2 screen) const {
    UiHit hit;
    const Vec2 size = CanvasSize();
    const UiRect canvasRect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    Walk w;
    const Mat4 toScreen = CanvasToScreenMatrix();
    for (auto& child : GetNode().Children()) M_Raycast(*child, toScreen, canvasRect, w, screen, hit);
    return hit;
}

// Mirrors M_Draw's order, transforms and masks, so the two must change together. Press scaling is
// left out, so the touch area keeps its full size while a button is drawn shrunk.
void Canvas::M_Raycast(const Node& node, const Mat4& parentToScreen, const UiRect& parentRect, const Walk& parentWalk,
                       Vec2 p, UiHit& hit) const {
    if (!node.ActiveSelf()) return;
    const Mat4 m = parentToScreen * LocalMatrix(node);
    Walk w = parentWalk;
    if (auto* g = node.GetComponent<FadeGroup>(); g && g->Enabled()) w.group.Apply(*g);
    auto* rt = node.GetComponent<RectTransform>();
    const UiRect rect = rt ? rt->RectIn(parentRect) : UiRect{};
    if (auto* mask = node.GetComponent<RectMask>(); mask && mask->Enabled()) {
        const UiRect r = ScreenBounds(m, rect);
        w.clipRect = w.clipped ? w.clipRect.Intersect(r) : r;
        w.clipped = true;
    }
    // Later in painter's order is drawn on top, so the last target that contains the point wins.
    if (w.group.blocksRaycasts && rt && (!w.clipped || w.clipRect.Contains(p))) {
        Vec2 local;
        if (ToLocal(m, p, local) && rect.Contains(local)) {
            for (auto& c : node.Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->Enabled() && g->RaycastTarget()) {
                    hit = {g, const_cast<Node*>(&node)};
                    // One target is enough for this node; the walk goes on, since a child or later
                    // sibling may still replace the hit.
                    break;
                }
            }
        }
    }
    for (auto& child : node.Children()) M_Raycast(*child, m, rect, w, p, hit);
}
} // namespace atelier
