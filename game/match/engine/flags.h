// A set of flags named by an enumeration whose values are bit masks.
#pragma once

#include <concepts>
#include <type_traits>

template <typename Flag>
struct Flags {
    using Bits = std::underlying_type_t<Flag>;

    Bits bits = 0;

    // True when any one of the flags is set.
    constexpr bool has(std::same_as<Flag> auto... flags) const { return (bits & maskOf(flags...)) != 0; }
    constexpr void set(std::same_as<Flag> auto... flags) { bits |= maskOf(flags...); }
    constexpr void clear(std::same_as<Flag> auto... flags) { bits &= static_cast<Bits>(~maskOf(flags...)); }
    constexpr void keepOnly(std::same_as<Flag> auto... flags) { bits &= maskOf(flags...); }
    constexpr void assign(Flag flag, bool on) { on ? set(flag) : clear(flag); }

    bool operator==(const Flags&) const = default;

private:
    static constexpr Bits maskOf(std::same_as<Flag> auto... flags) {
        return static_cast<Bits>((static_cast<Bits>(flags) | ...));
    }
};
