#pragma once
// The UI root: a node away from the 3D stage holding the UI camera and the canvas, with one
// full-screen root per panel layer under the canvas (bottom layer first, so higher layers draw
// on top). Placed as the start-up expects: root at (-100, -100, 0), camera at local (0, 0, -1000)
// looking along +z at the canvas, reference resolution 720 x 1280, match 0, expand.
// The UI camera is a real camera for the 3D models shown inside panels: it sees only the UI layer
// and only renderers on the sorting layer "UIForward", and draws after the canvas, over it.
#include "engine/core/Math.hpp"
#include "engine/ui/PanelLayer.hpp"

#include <array>

namespace atelier {
class Camera;
class Canvas;
class Node;
class Scene;

class UiRoot {
public:
    static constexpr int UiLayer = 5; // engine layer of every UI node
    static constexpr Vec3 RootPosition{-100, -100, 0};
    static constexpr Vec3 CameraPosition{0, 0, -1000};
    static constexpr float CameraNear = 0.3f;
    static constexpr float CameraFar = 2000.0f;
    static constexpr int LayerCount = 6;
    static constexpr const char* ForwardSortingLayer = "UIForward";

    explicit UiRoot(Scene& scene);

    Node& RootNode() const { return *m_root; }
    Node& CameraNode() const { return *m_camera; }
    Camera& UiCamera() const { return *m_uiCamera; }
    // Fits the UI camera's view to the canvas's current size (after a layout).
    void SyncCamera();
    Node& CanvasNode() const { return *m_canvasNode; }
    Canvas& GetCanvas() const { return *m_canvas; }
    Node& LayerRoot(PanelLayer layer) const { return *m_layers[static_cast<int>(layer)]; }

    // The UI camera: orthographic, exactly covering the canvas. Maps world points to GL clip
    // space with canvas right = screen right and canvas up = screen up (a mirror of the usual
    // right-handed view, so UI quads must not be culled by winding).
    Mat4 CameraViewProjection() const;
    // Half the height of the camera's view in world units.
    float CameraHalfHeight() const;

private:
    Node* m_root = nullptr;
    Node* m_camera = nullptr;
    Node* m_canvasNode = nullptr;
    Canvas* m_canvas = nullptr;
    Camera* m_uiCamera = nullptr;
    std::array<Node*, LayerCount> m_layers{};
};
} // namespace atelier
