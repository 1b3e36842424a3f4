#pragma once
// The one touch record every step reads; written once per frame by PlayerInputHandler. A state may
// set HandleOut itself to end a drag in progress.
#include "engine/core/Math.hpp"
#include "engine/flow/Observable.hpp"

namespace atelier {
class PlayerInputState {
public:
    Observable<Vec3> MousePosition{Vec3(0.0f)}; // screen pixels, z = 0
    Observable<bool> HandleEnter{false};        // only in the frame the finger went down
    Observable<bool> HandleOut{false};          // from the lift until the next touch
    Observable<bool> HandleStay{false};         // while the finger is down
    Observable<Vec3> MouseOffset{Vec3(0.0f)};   // touch movement since the previous frame, z = 0

    void Reset() {
        MousePosition = Vec3(0.0f);
        MouseOffset = Vec3(0.0f);
        HandleEnter = false;
        HandleOut = false;
        HandleStay = false;
    }
};
} // namespace atelier
