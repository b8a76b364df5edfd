// Case folding for the platform's own look-ups. Only ASCII letters fold, whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace platform
