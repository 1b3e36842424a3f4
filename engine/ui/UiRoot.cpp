/*
 * Builds the UI's node tree once, in the constructor, and derives the camera's view from the
 * canvas size times the canvas node's world scale. CameraHalfHeight is the shared source for both
 * the Camera component and the matrix, so the two agree as long as SyncCamera runs after a layout
 * that changes the canvas size.
 */
#include "engine/ui/UiRoot.hpp"

#include "engine/render/Camera.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

#include <string>

namespace atelier {
namespace {
constexpr const char* kLayerNames[UiRoot::LayerCount] = {"BelowPage", "Common", "PopUp", "Guide", "Forward", "AlwaysOnTop"};
}

UiRoot::UiRoot(Scene& scene) {
    m_root = &scene.CreateNode("UIRoot");
    m_root->SetLocalPosition(RootPosition);
    m_camera = &scene.CreateNode("UICamera", m_root);
    m_camera->SetLocalPosition(CameraPosition);
    m_canvasNode = &scene.CreateNode("Canvas", m_root);
    m_canvasNode->SetLocalScale(Vec3(Canvas::WorldUnitsPerCanvasUnit));
    m_canvasNode->AddComponent<RectTransform>();
    m_canvas = &m_canvasNode->AddComponent<Canvas>();
    m_canvas->SetReferenceResolution({720, 1280});
    m_canvas->SetMatchWidthOrHeight(0);
    m_canvas->SetScreenMatchMode(ScreenMatchMode::Expand);
    // Each layer stretches between opposite corners with a zero size delta, so it covers the
    // canvas. The array index is the PanelLayer value that LayerRoot casts.
    for (int i = 0; i < LayerCount; ++i) {
        Node& layer = scene.CreateNode(kLayerNames[i], m_canvasNode);
        auto& rt = layer.AddComponent<RectTransform>(RectTransform::BottomLeft, RectTransform::TopRight,
                                                     RectTransform::Center, Vec2(0));
        (void)rt;
        m_layers[i] = &layer;
    }
    m_uiCamera = &m_camera->AddComponent<Camera>();
    m_uiCamera->SetOrthographic(true);
    m_uiCamera->SetClipPlanes(CameraNear, CameraFar);
    m_uiCamera->SetClearFlags(CameraClearFlags::DepthOnly);
    m_uiCamera->SetCullingMask(1u << UiLayer);
    m_uiCamera->SetSortingLayer(ForwardSortingLayer);
    m_uiCamera->SetDrawsOverUi(true);
    // Runs after the camera, canvas and layer nodes exist, so that they get the UI layer too.
    m_root->SetLayerRecursively(UiLayer);
    // The layout comes first, because SyncCamera reads the canvas size.
    m_canvas->Layout();
    SyncCamera();
}

void UiRoot::SyncCamera() {
    const float halfH = CameraHalfHeight();
    // A canvas without height leaves the camera's previous size in place.
    if (halfH > 0) m_uiCamera->SetOrthographicSize(halfH);
}

float UiRoot::CameraHalfHeight() const {
    return m_canvas->CanvasSize().y * 0.5f * m_canvasNode->LossyScale().y;
}

Mat4 UiRoot::CameraViewProjection() const {
    const Vec3 eye = m_camera->Position();
    const float halfH = CameraHalfHeight();
    const float halfW = m_canvas->CanvasSize().x * 0.5f * m_canvasNode->LossyScale().x;
    // Looking along +z: depth grows with z; x and y map straight onto the screen.
    Mat4 m(1);
    m[0][0] = 1 / halfW;
    m[1][1] = 1 / halfH;
    // Maps depth to -1..1: with the eye at z = -1000, z = -999.7 gives -1 and z = 1000 gives 1.
    m[2][2] = 2 / (CameraFar - CameraNear);
    m[3][0] = -eye.x / halfW;
    m[3][1] = -eye.y / halfH;
    m[3][2] = -(eye.z + CameraNear) * 2 / (CameraFar - CameraNear) - 1;
    return m;
}
} // namespace atelier
