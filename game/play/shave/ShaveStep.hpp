#pragma once
#include "game/play/StepDescriptor.hpp"

namespace atelier {
// The shaving step (code "10"): foam the hair patch, then shave it off.
StepDescriptor ShaveStep();
} // namespace atelier
