#pragma once
// A scene drawn by the GL back end through the shared off-screen context. Tests skip, saying why,
// on a machine where no GL context can be made.
#include "RenderTestKit.hpp"
#include "engine/render/Camera.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace atelier::testkit {
class GlRenderFixture : public testing::Test {
protected:
    void SetUp() override {
        GlWindow* window = SharedGlWindow();
        if (!window)
            GTEST_SKIP()
                << "render: no off-screen GL context (neither SDL's off-screen driver nor EGL works here)";
        backend = std::make_unique<GlRenderBackend>(*window, log);
        backend->SetSceneSource([this](std::vector<Scene*>& out) { out.push_back(&scene); });
    }
    void TearDown() override {
        // Scene objects first would leave the caches pointing at nothing; the back end goes first.
        backend.reset();
    }

    Camera& AddCamera(Vec3 position, Vec3 euler = {0, 0, 0}, Color background = {0, 0, 1, 1}) {
        Node& n = scene.CreateNode("Camera");
        n.SetPosition(position);
        n.SetLocalEulerDegrees(euler);
        auto& cam = n.AddComponent<Camera>();
        cam.SetClearFlags(CameraClearFlags::SolidColor);
        cam.SetBackgroundColor(background);
        return cam;
    }
    MeshRenderer& AddRenderer(const std::string& name, std::shared_ptr<Mesh> mesh,
                              std::shared_ptr<Material> material, Vec3 position = {0, 0, 0}) {
        Node& n = scene.CreateNode(name);
        n.SetPosition(position);
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        r.SetMaterial(std::move(material));
        return r;
    }
    static std::shared_ptr<Material> Unlit(Color c) {
        auto m = std::make_shared<Material>("Mat_Flat", "Unlit");
        m->SetColor("_Color", c);
        return m;
    }
    // Error lines the renderer logged (bad shaders, GL errors, refused meshes).
    std::vector<std::string> RenderErrors() const {
        std::vector<std::string> out;
        for (auto& l : log.Lines())
            if (l.find("render:") != std::string::npos) out.push_back(l);
        return out;
    }

    Logger log;
    Scene scene{"RenderTest", 0};
    std::unique_ptr<GlRenderBackend> backend;
};
} // namespace atelier::testkit
