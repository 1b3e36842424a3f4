#pragma once
// The process's resident memory, what the allocator holds for the program, and giving the
// allocator's free pages back to the system.
#include <cstdint>

namespace atelier {

// Resident set size of this process in bytes (0 where it cannot be read).
std::int64_t ResidentBytes();

// Bytes the program holds from the allocator (allocated and not yet freed), -1 where the allocator
// cannot tell. Under the address sanitizer resident memory also holds the freed blocks kept in
// quarantine and the shadow of every page ever touched; this is what the program itself keeps.
std::int64_t HeapInUseBytes();

// Hands the allocator's free pages back to the system. Called between levels: a level's meshes and
// textures are freed as the next one loads, and without this the allocator keeps their pages
// resident, so a long session's footprint creeps up with the largest levels it has met.
void ReturnFreeMemory();

}  // namespace atelier
