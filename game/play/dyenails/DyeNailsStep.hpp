#pragma once
// The nail-dyeing step's registry entry (step code "8").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor DyeNailsStep();
} // namespace atelier
