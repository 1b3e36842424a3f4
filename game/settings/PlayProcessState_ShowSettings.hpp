#pragma once
// Settings of the show frame state: nothing to tune yet, but the state still receives its own record.
namespace atelier {
struct PlayProcessState_ShowSettings {};
} // namespace atelier
