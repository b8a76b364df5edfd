/*
 * Reports the use of a queue that has no lock yet.
 */
#include "lib/cmn/core/queue.h"

void queue_detail::Access::reportUninitialised(const char* operation, const void* queue) {
    const std::string_view withElementType = operation;
    // Cuts off template arguments: `qpop<Item>` becomes `qpop`.
    const std::string_view name = withElementType.substr(0, withElementType.find('<'));
    abortmessageat({__FILE__, operation, __LINE__},
                   formattext("%s - UNINITIALIZED QUEUE %08lx USED.\n", name, reinterpret_cast<uintptr_t>(queue)));
}
