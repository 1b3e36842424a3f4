// Renders the generated characters off-screen, front and side, to PNGs for a look at the kit:
//   preview_characters OUT_DIR
// One sheet per sample character (front | side | back), one sheet of the six hair styles, and one
// of every garment number in both states.
#include "engine/core/Log.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"
#include "game/presentation/characters/ModelView.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// Assembles characters straight through CharacterBuilder, photographs them from several sides and
// writes the views joined side by side as PNG sheets. main makes a new lit Scene for every sheet,
// passes it with a list of camera shots to Previewer, and saves the texture that comes back.
// Previewer lends the scene to the render backend just while the sheet is being made, so a scene
// has to outlive its Sheet call. The window comes first, because the backend is built on it.
struct Shot {
    Vec3 position;
    float yaw; // degrees; 180 looks along -z at her face
    float fov;
};

// Gives the rotation that turns +z onto d. The cross product is the axis and the arc cosine of the
// dot product is the angle: for the sun's (-0.35, -0.6, -0.72) that is about 136 degrees around
// (0.86, -0.50, 0). d must not be zero, since it is normalized first.
Quat LookAlong(Vec3 d) {
    d = glm::normalize(d);
    const Vec3 z(0, 0, 1);
    const Vec3 axis = glm::cross(z, d);
    // When d lies along z the cross product vanishes and cannot be normalized, so that case is
    // settled here: no turn for +z, half a turn around y for -z.
    if (glm::length(axis) < 1e-5f) return glm::dot(z, d) > 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(3.14159265f, Vec3(0, 1, 0));
    // Rounding can carry the dot product of two unit vectors slightly past 1, where acos gives
    // NaN, hence the clamp.
    return glm::angleAxis(std::acos(glm::clamp(glm::dot(z, d), -1.0f, 1.0f)), glm::normalize(axis));
}

void Stage(Scene& scene) {
    Node& sun = scene.CreateNode("Sun");
    sun.SetRotation(LookAlong({-0.35f, -0.6f, -0.72f}));
    auto& light = sun.AddComponent<DirectionalLight>();
    light.SetColor({1.0f, 0.97f, 0.93f, 1});
    light.SetShadows(LightShadows::None);
}

// Copies src into dst at column x0 (both RGB or RGBA, same height).
void Paste(Texture& dst, const Texture& src, int x0) {
    for (int y = 0; y < src.Height() && y < dst.Height(); ++y)
        for (int x = 0; x < src.Width() && x0 + x < dst.Width(); ++x) {
            const std::uint8_t* s = src.PixelAt(x, y);
            std::uint8_t* d = dst.PixelAt(x0 + x, y);
            // Three channels are copied, so an RGBA source loses its alpha.
            for (int k = 0; k < 3; ++k) d[k] = s[k];
        }
}

class Previewer {
public:
    Previewer(GlWindow& window, Logger& log) : m_log(log), m_backend(window, log) {
        // The callback captures this, so a Previewer has to stay at the address where it was
        // built.
        m_backend.SetSceneSource([this](std::vector<Scene*>& out) {
            if (m_scene) out.push_back(m_scene);
        });
        m_backend.Settings().ambientColor = {0.22f, 0.21f, 0.24f, 1};
    }

    // Renders each shot of the scene side by side into one sheet.
    std::shared_ptr<Texture> Sheet(Scene& scene, const std::vector<Shot>& shots, int w, int h) {
        // From here to the reset below, the backend's scene callback reports this scene.
        m_scene = &scene;
        auto sheet = std::make_shared<Texture>("Sheet", w * static_cast<int>(shots.size()), h, TextureFormat::RGB8);
        for (std::size_t i = 0; i < shots.size(); ++i) {
            Node& camNode = scene.CreateNode("PreviewCamera");
            camNode.SetPosition(shots[i].position);
            camNode.SetLocalEulerDegrees({0, shots[i].yaw, 0});
            auto& cam = camNode.AddComponent<Camera>();
            cam.SetClearFlags(CameraClearFlags::SolidColor);
            cam.SetBackgroundColor({0.96f, 0.92f, 0.90f, 1});
            cam.SetFieldOfView(shots[i].fov);
            cam.SetClipPlanes(0.05f, 50);
            auto image = m_backend.CaptureCamera(cam, w, h);
            // Shot i starts at column i * w: with three shots of 360 the sheet is 1080 wide and
            // the columns start at 0, 360 and 720. A failed capture leaves its column unpainted
            // and the rest go on.
            if (image) Paste(*sheet, *image, static_cast<int>(i) * w);
            // The camera goes before the next one is made, so the scene holds one preview camera
            // at a time.
            scene.DestroyImmediate(camNode);
        }
        // The caller's scene may be gone soon after the return, so the pointer must not stay
        // behind.
        m_scene = nullptr;
        return sheet;
    }

    bool Save(const Texture& t, const std::filesystem::path& file) {
        const bool ok = WritePng(t, file, m_log);
        if (ok) std::printf("preview_characters: wrote %s\n", file.string().c_str());
        return ok;
    }

private:
    Logger& m_log;
    GlRenderBackend m_backend;
    // Borrowed, and null outside Sheet; the callback then reports no scene.
    Scene* m_scene = nullptr;
};

struct Sample {
    const char* file;
    CharacterLook look;
    // The sign picks the garment's state: in the garment loop below, number is the initial one and
    // -number the finished one.
    int cloth;
    bool undone;
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_characters OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_characters: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        Previewer preview(*window, log);
        // Front, side and back at 4.2 units from her axis. Yaw 0 looks along +z, so the camera at
        // +x needs -90 to look back along -x.
        const std::vector<Shot> body = {{{0, 0.88f, 4.2f}, 180, 28}, {{4.2f, 0.88f, 0}, -90, 28}, {{0, 0.88f, -4.2f}, 0, 28}};
        const std::vector<Sample> samples = {
            {"char_1_1_1_-101.png", {1, 1, 1}, -101, false}, {"char_2_2_1_-102.png", {2, 2, 1}, -102, false},
            {"char_1_3_2_3001.png", {1, 3, 2}, 3001, false}, {"char_2_4_2_3005.png", {2, 4, 2}, 3005, false},
            {"char_2_5_3_4001.png", {2, 5, 3}, 4001, false}, {"char_1_6_1_-2001.png", {1, 6, 1}, -2001, false},
            {"char_3_1_3_6001_undone.png", {3, 1, 3}, 6001, true},
        };
        for (const auto& s : samples) {
            Scene scene("Preview", 0);
            Stage(scene);
            CharacterBuilder::Assemble(scene, nullptr, s.look, s.cloth, s.undone);
            preview.Save(*preview.Sheet(scene, body, 360, 640), out / s.file);
        }
        // The six hair styles, face and side, close up.
        for (int hair = 1; hair <= 6; ++hair) {
            Scene scene("Preview", 0);
            Stage(scene);
            // The first and last numbers of the look cycle through 1 to 3 while the hair runs to
            // 6: hair 5 gives {2, 5, 2}.
            CharacterBuilder::Assemble(scene, nullptr, {1 + (hair - 1) % 3, hair, 1 + (hair - 1) % 3}, -101);
            // At 1.3 units a 22 degree field covers about 0.5 units, in both directions because
            // these pictures are square.
            const std::vector<Shot> head = {{{0, 1.58f, 1.3f}, 180, 22}, {{1.3f, 1.58f, 0}, -90, 22}, {{0, 1.58f, -1.3f}, 0, 22}};
            preview.Save(*preview.Sheet(scene, head, 320, 320), out / ("hair_" + std::to_string(hair) + ".png"));
        }
        // Every garment, initial and finished, in a row.
        for (int number : GarmentStyles::Numbers()) {
            Scene scene("Preview", 0);
            Stage(scene);
            // The camera faces her, so +x is on the left of the picture: initial left, finished right.
            Node& a = scene.CreateNode("Initial");
            a.SetLocalPosition({0.45f, 0, 0});
            Node& b = scene.CreateNode("Finished");
            b.SetLocalPosition({-0.45f, 0, 0});
            CharacterBuilder::Assemble(scene, &a, {1, 1, 1}, number);
            CharacterBuilder::Assemble(scene, &b, {2, 3, 2}, -number);
            const std::vector<Shot> pair = {{{0, 0.88f, 4.6f}, 180, 28}};
            // Both states share one picture, so the file carries the plain number without a sign.
            preview.Save(*preview.Sheet(scene, pair, 480, 640), out / ("garment_" + std::to_string(number) + ".png"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_characters: %s\n", e.what());
        return 1;
    }
    return 0;
}
