// For tests of the data builder and its kinds.
#pragma once

#include <functional>
#include <string>

#include "tools/mkdata/core/error.h"

// The message with which `work` stops the build.
inline std::string buildErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const mkdata::BuildError& error) {
        return error.what();
    }
    return "no error";
}
