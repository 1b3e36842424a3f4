#pragma once
// The makeup step's registry entry (step code "4").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor MakeupStep();
} // namespace atelier
