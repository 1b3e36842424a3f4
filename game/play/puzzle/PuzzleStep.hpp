#pragma once
// The puzzle step's registry entry (step code "7").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor PuzzleStep();
} // namespace atelier
