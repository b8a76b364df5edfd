// Stands in for the platform's alarm: it is set and cancelled as usual but never rings, as on a machine whose timer
// service gives no tick.
#include "platform/clock.h"

namespace platform {

void setAlarm(uint32_t /*delayMs*/, void (* /*ring*/)()) {}

void cancelAlarm() {}

void waitForRefresh() {
    sleep(1);
}

}  // namespace platform
