#pragma once
// The spray-painting step's registry entry (step code "2").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor PaintStep();
} // namespace atelier
