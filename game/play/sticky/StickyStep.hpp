#pragma once
#include "game/play/StepDescriptor.hpp"

namespace atelier {
// The gluing step (code "9"): spray glue over the hair patch, then peel the wax strip off; again
// until the patch is gone.
StepDescriptor StickyStep();
} // namespace atelier
