#pragma once
// What the process holds in memory, for developer read-outs.
#include <cstdint>

namespace Engine::ProcessMemory {

// Resident set size in bytes (pages in RAM, from /proc/self/statm); 0 when it cannot be read.
uint64_t ResidentBytes();

}  // namespace Engine::ProcessMemory
