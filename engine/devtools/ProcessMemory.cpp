/*
 * Reads the first two page counts of /proc/self/statm and multiplies the second, the resident
 * pages, by the system's page size.
 */
#include "engine/devtools/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace Engine::ProcessMemory {

uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages)) return 0;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? residentPages * static_cast<uint64_t>(pageSize) : 0;
}

}  // namespace Engine::ProcessMemory
