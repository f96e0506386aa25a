#include "inputs/CountLimits.h"

#include "design/DesignTypes.h"

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace resivo {

namespace {

// What the machine has, or a small machine's memory where it cannot be told.
std::uint64_t PhysicalMemory() {
    constexpr std::uint64_t Fallback = std::uint64_t{2} << 30U;
#if defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) != 0 ? status.ullTotalPhys : Fallback;
#else
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) {
        return Fallback;
    }
    return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
#endif
}

} // namespace

std::uint64_t RecordMemoryBudget() {
    return PhysicalMemory() / 4;
}

std::uint64_t RecordsWithin(std::uint64_t budget) {
    return budget / sizeof(DesignRecord);
}

} // namespace resivo
