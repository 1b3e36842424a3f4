#pragma once
#include "game/play/StepDescriptor.hpp"

namespace atelier {
// The ironing step (code "11").
StepDescriptor IronStep();
} // namespace atelier
