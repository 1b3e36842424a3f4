#pragma once
#include "game/play/StepDescriptor.hpp"

namespace atelier {
// The free cutting step (code "13").
StepDescriptor NewCutStep();
} // namespace atelier
