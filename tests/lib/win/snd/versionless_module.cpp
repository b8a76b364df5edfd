// Stands in for an output module that cannot say which version it is: it exports caps and nothing more.
#include <cstdint>

extern "C" int32_t iSNDdirectcaps() {
    return 0x80C;
}
