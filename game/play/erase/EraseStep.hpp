#pragma once
// The erasing step's registry entry (step code "5").
#include "game/play/StepDescriptor.hpp"

namespace atelier {
StepDescriptor EraseStep();
} // namespace atelier
