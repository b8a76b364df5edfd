// What a kind of data is given to work with. A kind is a folder under tools/mkdata/kinds with one function,
// `void buildSomething(Build&)`, named in its CMakeLists.txt; docs/assets.md shows a whole one.
#pragma once

#include <functional>

#include "tools/mkdata/core/output.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata {

struct Build {
    explicit Build(std::string assetsFolder) : sources(std::move(assetsFolder)) {}

    Sources sources;
    Output output;
};

// Calls work(0) to work(count - 1) on all cores. Give each call a result slot and a generator of its own, so that the
// bytes do not depend on timing. When calls fail, the error of the lowest index is thrown.
void parallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace mkdata
