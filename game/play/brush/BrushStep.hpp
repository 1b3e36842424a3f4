#pragma once
// The pattern-brushing step's registry entry (step code "3").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor BrushStep();
} // namespace atelier
