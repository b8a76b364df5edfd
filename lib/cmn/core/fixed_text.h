// A zero-terminated Latin-1 text held inside a record. It never overruns its field, and the bytes after the
// terminator are always zero, so records that hold equal texts are equal byte for byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

template <size_t Size>
struct FixedText {
    std::array<char, Size> chars{};

    // Cuts the text at its first zero, or where the field ends.
    constexpr void assign(std::string_view text) {
        std::array<char, Size> field{};
        std::ranges::copy(text.substr(0, std::min(text.find('\0'), Size - 1)), field.begin());
        chars = field;
    }

    constexpr std::string_view view() const {
        return {chars.data(), static_cast<size_t>(std::ranges::find(chars, '\0') - chars.begin())};
    }
    constexpr const char* c_str() const { return chars.data(); }

    bool operator==(const FixedText&) const = default;
};
