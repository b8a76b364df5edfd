#include "platform/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

uint32_t unpredictableNumber() {
    for (;;) {
        uint32_t number = 0;
        const ssize_t got = getrandom(&number, sizeof number, 0);
        // The system's source cannot run dry once the machine has started; without it nothing here is safe.
        if (got < 0 && errno != EINTR) std::abort();
        if (got == sizeof number && number != 0) return number;
    }
}

}  // namespace platform
