// Compiled once for each kind, with the name and the parameter type of the kind's function as definitions.
#include "tools/mkdata/driver/kind_program.h"

namespace mkdata {
void MKDATA_FUNCTION(MKDATA_PARAMETER&);
}

int main(int argumentCount, char** arguments) {
    return mkdata::runKind(argumentCount, arguments, mkdata::MKDATA_FUNCTION);
}
