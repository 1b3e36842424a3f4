#pragma once
// The catwalk step's descriptor (step code "14").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor CatwalkStep();
} // namespace atelier
