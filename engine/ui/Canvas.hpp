#pragma once
// The UI canvas: the root of every panel's tree. It scales a reference resolution to the screen
// (by default 720 x 1280, "expand": the whole reference area stays visible and the canvas grows
// along the screen's longer side), lays out rect transforms, converts between screen, canvas and
// world points, builds the frame's draw list, and ray casts touches: the top-most target under the
// finger wins, and the UI catches a touch before the 3D world does (IsPointerOverUi).
//
// Spaces: screen points are pixels with the origin top-left and y down (as the window reports
// them); canvas points are canvas units (reference pixels) with the origin at the canvas centre
// and y up; world points are where the canvas node sits in the scene (it carries a small uniform
// scale, WorldUnitsPerCanvasUnit, so UI effects and gestures move in modest world distances).
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/render/UiDrawList.hpp"
#include "engine/render/UiRect.hpp"

#include <memory>

namespace atelier {
class Button;
class Graphic;
class Node;
class RectTransform;
class UiMeshBuilder;

enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink, ConstantPixelSize };

struct UiHit {
    Graphic* graphic = nullptr;
    Node* node = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

class Canvas : public Component {
public:
    static constexpr float WorldUnitsPerCanvasUnit = 1.0f / 128.0f;

    Canvas();
    ~Canvas() override;

    // Scaling
    void SetReferenceResolution(Vec2 resolution) { m_reference = resolution; }
    Vec2 ReferenceResolution() const { return m_reference; }
    // 0 matches the width, 1 the height (MatchWidthOrHeight only).
    void SetMatchWidthOrHeight(float match) { m_match = Clamp01(match); }
    float MatchWidthOrHeight() const { return m_match; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_mode = mode; }
    ScreenMatchMode GetScreenMatchMode() const { return m_mode; }
    // The window's drawable size in pixels.
    void SetScreenSize(Vec2 pixels) { m_screen = pixels; }
    Vec2 ScreenSize() const { return m_screen; }
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 CanvasSize() const { return m_screen / ScaleFactor(); }

    // Sizes the canvas rect to the screen and lays out the whole tree: anchors, fitters, rows,
    // slider visuals. Run once a frame before drawing (the panel manager does), and whenever code
    // needs this frame's rects.
    void Layout();

    // Conversions
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // Canvas-space (units, y up) to screen (pixels, y down).
    Mat4 CanvasToScreenMatrix() const;
    // A node of this canvas's tree: its local space to canvas space / to screen pixels.
    Mat4 NodeToCanvas(const Node& node) const;
    Mat4 NodeToScreen(const Node& node) const { return CanvasToScreenMatrix() * NodeToCanvas(node); }
    // A world point (a UI node's position) to the screen, through the UI camera.
    Vec2 WorldToScreen(const Vec3& world) const;
    // The world point on the plane of `rect` under a screen point (false if the plane is edge-on).
    bool ScreenToWorldInRect(const RectTransform& rect, Vec2 screen, Vec3& world) const;
    // The same point in `rect`'s local space.
    bool ScreenToLocalInRect(const RectTransform& rect, Vec2 screen, Vec2& local) const;
    // Screen-space bounding box of a rect transform (pixels, x/y = top-left).
    UiRect ScreenRectOf(const RectTransform& rect) const;

    // Drawing, in painter's order (parents before children, siblings in order).
    void BuildDrawList(UiDrawList& out);

    // Touches
    UiHit Raycast(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return static_cast<bool>(Raycast(screen)); }
    // Pointer events from the input back end; each returns whether the UI caught the touch.
    bool PointerDown(Vec2 screen);
    bool PointerUp(Vec2 screen);
    // Advances press feedback (unscaled seconds: buttons answer even while the game is paused).
    void Update(float unscaledDeltaTime) { m_clock += unscaledDeltaTime; }
    double Clock() const { return m_clock; }

    FontLibrary& Fonts();
    // The button that takes a click on this node: the node's own, or its nearest ancestor's.
    static Button* ButtonOf(Node* node, const Node* stopAt);

private:
    struct Walk;
    void M_LayoutNode(Node& node, const UiRect& parentRect, float ppu);
    void M_Draw(Node& node, const Mat4& toScreen, const UiRect& parentRect, const Walk& w, UiMeshBuilder& mb,
                UiDrawList& out);
    void M_Raycast(const Node& node, const Mat4& toScreen, const UiRect& parentRect, const Walk& w, Vec2 p,
                   UiHit& hit) const;

    Vec2 m_reference{720, 1280};
    float m_match = 0;
    ScreenMatchMode m_mode = ScreenMatchMode::Expand;
    Vec2 m_screen{720, 1280};
    double m_clock = 0;
    std::unique_ptr<FontLibrary> m_fonts;
    Button* m_pressed = nullptr;
    std::weak_ptr<const void> m_pressedToken;
};
} // namespace atelier
