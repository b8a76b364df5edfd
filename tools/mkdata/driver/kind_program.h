// Every kind is linked into a program of its own, which mkdata starts. The linker keeps only the code that the kind
// reaches, so the program changes exactly when the kind must be built again; and no kind sees another's global state.
#pragma once

namespace mkdata {

struct Build;
struct Sheets;

// Arguments: KIND ASSETS OUT.
int runKind(int argumentCount, char** arguments, void (*build)(Build&));
// Arguments: KIND ASSETS OUT SHEETS.
int runKind(int argumentCount, char** arguments, void (*draw)(Sheets&));

}  // namespace mkdata
