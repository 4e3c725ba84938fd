#include "HugePageHeap.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void UseHugePagesForHeap(std::size_t AReserve)
{
    constexpr std::uintptr_t KHugePage = 2u << 20;
    // The heap grows by the reserve at its next growth, never gives it back, and takes the
    // dictionary's larger buffers too instead of mapping each on its own 4 KiB pages.
    if (!mallopt(M_TOP_PAD, int(AReserve)) || !mallopt(M_TRIM_THRESHOLD, int(AReserve * 2))
        || !mallopt(M_MMAP_THRESHOLD, int(AReserve / 2)))
        return;
    // The free space at the top of the heap is where the load's blocks will come from. A block
    // larger than any free one makes the heap grow by the reserve now, and goes back to the top.
    // (Through a volatile pointer, since the compiler may drop a block that is never used.)
    if (mallinfo2().keepcost < AReserve / 2) {
        void* volatile block = std::malloc(AReserve / 4);
        std::free(block);
    }
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t from = (end - mallinfo2().keepcost + KHugePage - 1) & ~(KHugePage - 1);
    if (end > from)
        madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
}
