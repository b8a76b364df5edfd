// printf-style formatting that is checked when the call is compiled and accepts strings, views and enumerations as
// they are. Reports, traces and the text console all format through it. Any thread may use it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace text_format {

template <typename T>
constexpr bool kIsText = std::is_convertible_v<const T&, std::string_view>;

// Never defined: reaching it while a format is checked stops the compilation with its name in the message.
void formatDoesNotMatchItsArguments();

// Each conversion needs one argument, and "%s" goes with texts and with nothing else.
template <typename... Args>
consteval void check(std::string_view format) {
    constexpr std::array<bool, sizeof...(Args) + 1> isText{kIsText<Args>...};
    size_t used = 0;
    const auto take = [&](bool text) {
        if (used == sizeof...(Args) || isText[used++] != text) formatDoesNotMatchItsArguments();
    };
    for (size_t at = format.find('%'); at != format.npos; at = format.find('%', at + 1)) {
        while (std::string_view("-+ #0123456789.*hlz").find(format[++at]) != format.npos) {
            if (format[at] == '*') take(false);
        }
        if (format[at] != '%') take(format[at] == 's');
    }
    if (used != sizeof...(Args)) formatDoesNotMatchItsArguments();
}

// A view has no terminator, so it travels as a string that lives until the formatting is over.
template <typename T>
auto hold(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        return static_cast<const char*>(value);
    } else if constexpr (kIsText<T>) {
        return std::string(value);
    } else {
        static_assert(std::is_scalar_v<T>, "only numbers, pointers and texts can be formatted");
        return value;
    }
}

inline const char* pass(const std::string& text) {
    return text.c_str();
}

template <typename T>
T pass(const T& value) {
    return value;
}

std::string print(const char* format, ...);

template <typename... Args>
struct Checked {
    consteval Checked(const char* format) : text(format) { check<Args...>(format); }
    const char* text;
};

}  // namespace text_format

template <typename... Args>
using TextFormat = text_format::Checked<std::type_identity_t<Args>...>;

template <typename... Args>
std::string formattext(TextFormat<Args...> format, const Args&... args) {
    return text_format::print(format.text, text_format::pass(text_format::hold(args))...);
}

// Compares without regard to the case of the letters A to Z.
bool equalignoringcase(std::string_view first, std::string_view second);
