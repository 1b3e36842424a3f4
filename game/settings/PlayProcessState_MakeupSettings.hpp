#pragma once
// Settings of the makeup step: nothing to tune yet, but the state still receives its own record.
namespace atelier {
struct PlayProcessState_MakeupSettings {};
} // namespace atelier
