#pragma once
// The timeline cutting step's registry entry (step code "1").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor CutStep();
} // namespace atelier
