#pragma once
// The necklace step's registry entry (step code "6").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor MakeNecklaceStep();
} // namespace atelier
