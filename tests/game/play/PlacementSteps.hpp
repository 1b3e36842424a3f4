#pragma once
// A registry holding every step code with the placement and panel data its step gives (or will give
// when it is built): the real cutting, nail-dyeing and makeup steps, and for the others a descriptor with only those fields.
// The consumers that read the registry (light, photo, stage camera and height, playing panel) are
// tested against it.
#include "game/play/StepRegistry.hpp"
#include "game/play/cut/CutStep.hpp"
#include "game/play/dyenails/DyeNailsStep.hpp"
#include "game/play/makeup/MakeupStep.hpp"
#include "game/presentation/Module_Screenshot.hpp"

namespace atelier::steptest {
inline StepDescriptor Placed(const char* code, CameraType camera, PlayHeight height) {
    StepDescriptor d;
    d.Info = StepCodeInfo::Find(code);
    d.EnterCamera = camera;
    d.Height = height;
    return d;
}

inline StepRegistry PlacementSteps() {
    using C = CameraType;
    using H = PlayHeight;
    StepRegistry r;
    r.Add(CutStep());
    StepDescriptor paint = Placed("2", C::Game_FocusWomanDefault, H::GameBase);
    paint.Row = PlayingPanelRow::Colours;
    paint.NextButton = true;
    r.Add(paint);
    StepDescriptor brush = Placed("3", C::Game_FocusWomanDefault, H::GameBase);
    brush.Row = PlayingPanelRow::Patterns;
    brush.NextButton = true;
    r.Add(brush);
    r.Add(MakeupStep());
    StepDescriptor erase = Placed("5", C::Game_FocusWomanDefault, H::GameBase);
    erase.NextButton = true;
    r.Add(erase);
    StepDescriptor necklace = Placed("6", C::Game_MakeNecklaceDefault, H::Shop);
    necklace.Light = {1, 3.0f};
    r.Add(necklace);
    StepDescriptor puzzle = Placed("7", C::Game_PuzzleDefault, H::Shop);
    puzzle.Light = {2, 3.0f};
    r.Add(puzzle);
    r.Add(DyeNailsStep());
    for (const char* fur : {"9", "10"}) {
        StepDescriptor d = Placed(fur, C::Game_FurDefault, H::GameBase);
        d.PhotoPose = Module_Screenshot::LastEntryHairPatch;
        r.Add(d);
    }
    StepDescriptor iron = Placed("11", C::Game_FocusWomanDefault, H::GameBase);
    iron.NextButton = true;
    r.Add(iron);
    r.Add(Placed("13", C::Game_FocusWomanDefault, H::GameBase));
    r.Add(Placed("14", C::Null, H::CatwalkBase)); // the catwalk brings its own cameras
    return r;
}
} // namespace atelier::steptest
