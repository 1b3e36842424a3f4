#include "engine/core/SystemMemory.hpp"

#include <cstddef>
#include <fstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ATELIER_ASAN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ATELIER_ASAN_ALLOCATOR 1
#endif
#endif

#if defined(ATELIER_ASAN_ALLOCATOR)
// The sanitizer runtime's allocator interface (GCC ships the runtime without its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" void __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace atelier {

std::int64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

std::int64_t HeapInUseBytes() {
#if defined(ATELIER_ASAN_ALLOCATOR)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    // The main arena and the blocks mapped on their own; the few other threads allocate little.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

void ReturnFreeMemory() {
#if defined(ATELIER_ASAN_ALLOCATOR)
    __sanitizer_purge_allocator();
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace atelier
