#pragma once
// Settings of the catwalk step: nothing to tune yet, but the state still receives its own record.
namespace atelier {
struct PlayProcessState_CatwalkSettings {};
} // namespace atelier
