#include "lib/cmn/core/queue.h"

void queue_detail::Access::reportUninitialised(const char* operation, const void* queue) {
    abortmessageat({__FILE__, operation, __LINE__},
                   formattext("%s - UNINITIALIZED QUEUE %08lx USED.\n", operation, reinterpret_cast<uintptr_t>(queue)));
}
