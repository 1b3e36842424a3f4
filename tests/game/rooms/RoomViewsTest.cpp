// The room views refuse a template that leaves one of their points unset, naming the point, so a
// content fault shows when the room is built rather than when a step reaches for the point.
#include "game/rooms/DyeNailsRoom.hpp"
#include "game/rooms/MakeNecklaceRoom.hpp"
#include "game/rooms/PuzzleRoom.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace atelier;

namespace {
// The point serves twice: as the text looked for in the error message and, with brackets replaced,
// as the test's name. The function builds a view with a single gap in its template.
struct GapCase {
    const char* point;
    std::function<void(Node&, Renderer&)> make;
};

class RoomViewsTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(RoomViewsTest, AMissingPointIsNamed) {
    Scene scene{"S", 0};
    // One node stands in for every point that is set, so the gap in the case is the only thing a
    // view can object to.
    Node& n = scene.CreateNode("N");
    auto& r = n.AddComponent<MeshRenderer>();
    try {
        GetParam().make(n, r);
        // Reached only when the constructor accepts the template. An exception of another type is
        // not caught below and fails the test as well.
        FAIL() << "expected an error for " << GetParam().point;
    } catch (const std::invalid_argument& e) {
        // A substring search, so the wording around the point's name may change freely.
        EXPECT_NE(std::string(e.what()).find(GetParam().point), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("rooms:"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, RoomViewsTest,
    ::testing::Values(
        GapCase{"PointRope", [](Node& n, Renderer&) { MakeNecklaceRoom v({&n, &n, nullptr, {&n}}); }},
        GapCase{"PointsCreatePearl", [](Node& n, Renderer&) { MakeNecklaceRoom v({&n, &n, &n, {}}); }},
        GapCase{"PointsCreatePearl[1]", [](Node& n, Renderer&) { MakeNecklaceRoom v({&n, &n, &n, {&n, nullptr}}); }},
        GapCase{"Drawer", [](Node& n, Renderer&) { PuzzleRoom v({nullptr, &n, &n}); }},
        GapCase{"PointTarget", [](Node& n, Renderer&) { PuzzleRoom v({&n, &n, nullptr}); }},
        GapCase{"PointNailBrush", [](Node& n, Renderer& r) { DyeNailsRoom v({&n, &n, &n, &n, nullptr, &r}); }},
        GapCase{"HandNailsRenderer", [](Node& n, Renderer&) { DyeNailsRoom v({&n, &n, &n, &n, &n, nullptr}); }}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must
        // differ within the suite: PointsCreatePearl[1] becomes PointsCreatePearl_1_, which stays
        // distinct from PointsCreatePearl.
        std::string name = info.param.point;
        for (char& c : name)
            if (c == '[' || c == ']') c = '_';
        return name;
    });
} // namespace
