#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/strings/string_table.h"

namespace mkdata {

// Gathers the strings once and writes a file for each language. The cast needs `kLanguageCodes` to
// follow the order of `Language`.
void buildStrings(Build& build) {
    const StringTable strings(build.sources);
    for (size_t language = 0; language < kLanguageCodes.size(); ++language) {
        build.output.write(concat("cmn/fe/kd", kLanguageCodes[language], ".bin"),
                           strings.file(static_cast<Language>(language)));
    }
}

}  // namespace mkdata
