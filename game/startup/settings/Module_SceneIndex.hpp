#pragma once
// Build indexes of the two scenes: the start-up scene, never unloaded, and the main scene on top.
namespace atelier {
struct Module_SceneIndex {
    int InitScene = 0;
    int MainScene = 1;
};
} // namespace atelier
