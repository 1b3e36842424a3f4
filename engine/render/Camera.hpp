#pragma once
// A camera: perspective or orthographic projection from its node (looking along +z, up +y), what
// it clears its image with, which node layers it sees, and its order among the cameras (lower depth
// draws first, later ones on top). With a target texture it draws into that texture instead of
// the screen. Screen points are in pixels, origin top-left, y down.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace atelier {
// The skybox clears to the background colour: the game's cameras never show a sky.
enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

struct ScreenRay {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // Half the view height in world units (orthographic).
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    float NearClip() const { return m_near; }
    float FarClip() const { return m_far; }
    void SetClipPlanes(float nearClip, float farClip);

    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags f) { m_clearFlags = f; }
    const Color& BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& c) { m_background = c; }
    // Bit n set = nodes on layer n are drawn.
    std::uint32_t CullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (m_cullingMask >> layer) & 1u; }
    float Depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    // The renderers' sorting layer this camera draws; the 3D cameras keep the default (empty).
    const std::string& SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(std::string name) { m_sortingLayer = std::move(name); }
    bool SeesSortingLayer(const std::string& name) const { return name == m_sortingLayer; }
    // Drawn after the UI instead of before it, so what it sees lies over the panels (3D models
    // shown inside a panel).
    bool DrawsOverUi() const { return m_drawsOverUi; }
    void SetDrawsOverUi(bool on) { m_drawsOverUi = on; }

    // A render target (Texture::RenderTarget) or null for the screen.
    const std::shared_ptr<Texture>& TargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<Texture> target);

    Mat4 ViewMatrix() const;
    // GL clip space (z in -1..1) for an image of the given width / height.
    Mat4 ProjectionMatrix(float aspect) const;
    Mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * ViewMatrix(); }

    // World point to screen pixels of a screen of the given size; z is the distance in front of
    // the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screenSize) const;
    // The ray from the camera through a screen point, starting on the near plane.
    ScreenRay ScreenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;

private:
    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_background{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    float m_depth = 0;
    std::string m_sortingLayer;
    bool m_drawsOverUi = false;
    std::shared_ptr<Texture> m_target;
};
} // namespace atelier
