// How the data builder refuses a bad source: it throws a BuildError that names the file and the line.
// The kind's program prints it as a compiler would and writes nothing.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace mkdata {

// A place in a source file. An empty file means the builder's own code; line 0 means the file as a whole.
struct Location {
    std::string file;
    int line = 0;

    std::string text() const;  // "assets/look.toml:12"
};

class BuildError : public std::runtime_error {
public:
    BuildError(const Location& where, const std::string& problem);
};

// Joins texts, characters and numbers into one string.
template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
    std::string joined;
    const auto append = [&joined]<typename Piece>(const Piece& piece) {
        if constexpr (std::is_arithmetic_v<Piece> && !std::is_same_v<Piece, char>) {
            joined += std::to_string(piece);
        } else {
            joined += piece;
        }
    };
    (append(pieces), ...);
    return joined;
}

template <typename... Pieces>
[[noreturn]] void fail(const Location& where, const Pieces&... problem) {
    throw BuildError(where, concat(problem...));
}

}  // namespace mkdata
