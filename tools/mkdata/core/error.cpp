/*
 * Builds the message of a BuildError, with the file and any known line in front of the problem.
 */
#include "tools/mkdata/core/error.h"

namespace mkdata {

std::string Location::text() const {
    return line > 0 ? concat(file, ':', line) : file;
}

BuildError::BuildError(const Location& where, const std::string& problem)
    : std::runtime_error(concat(where.file.empty() ? "mkdata" : where.text(), ": error: ", problem)) {}

}  // namespace mkdata
