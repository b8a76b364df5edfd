// A name, password or other short text of a fixed field width, as the network messages carry them. It is always
// terminated, whatever a peer sent, and needs no destructor, so it can sit in state that outlives the main thread.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

template <size_t MaxLength>
class NetText {
public:
    constexpr NetText() = default;
    constexpr NetText(const char* text) : NetText(std::string_view(text)) {}

    // Keeps the text up to its first zero byte, cut to the field.
    constexpr NetText(std::string_view text) {
        text = text.substr(0, std::min(text.find('\0'), MaxLength));
        std::copy(text.begin(), text.end(), chars_.begin());
    }

    constexpr std::string_view view() const { return chars_.data(); }
    constexpr const char* c_str() const { return chars_.data(); }
    constexpr bool empty() const { return chars_[0] == '\0'; }
    constexpr bool operator==(const NetText&) const = default;

private:
    std::array<char, MaxLength + 1> chars_{};
};
