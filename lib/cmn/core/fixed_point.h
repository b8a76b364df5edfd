// 16.16 fixed-point arithmetic, and the 64-bit steps that it is made of. Everything here is exact, wraps on overflow
// and may be called from any thread.
#pragma once

#include <cstdint>

constexpr int32_t kFixedOne = 0x10000;

// The product, rounded at bit 15.
constexpr int32_t fixmul(int32_t a, int32_t b) {
    return static_cast<int32_t>((int64_t{a} * b + kFixedOne / 2) >> 16);
}

// The quotient, rounded towards zero and cut to 32 bits. It never traps: a divisor of 0 saturates by the dividend's
// sign.
constexpr int32_t fixdiv(int32_t a, int32_t b) {
    if (b == 0) return a < 0 ? INT32_MIN : INT32_MAX;
    return static_cast<int32_t>((int64_t{a} << 16) / b);
}

constexpr int32_t fixlerp(int32_t from, int32_t to, int32_t share) {
    return from + fixmul(to - from, share);
}

// Quotient and remainder of (a << 16) / b, rounded towards zero. The divisor must not be 0, here and below.
constexpr int32_t fixdivmod(int32_t a, int32_t b, int32_t& remainder) {
    const int64_t dividend = int64_t{a} << 16;
    remainder = static_cast<int32_t>(dividend % b);
    return static_cast<int32_t>(dividend / b);
}

// clang-format off
constexpr uint64_t mul64(uint32_t a, uint32_t b) { return uint64_t{a} * b; }
constexpr int64_t smul64(int32_t a, int32_t b) { return int64_t{a} * b; }
constexpr uint32_t div64by32(uint64_t a, uint32_t b) { return static_cast<uint32_t>(a / b); }
constexpr int32_t sdiv64by32(int64_t a, int32_t b) { return static_cast<int32_t>(a / b); }
constexpr uint32_t umod64by32(uint64_t a, uint32_t b) { return static_cast<uint32_t>(a % b); }
constexpr int32_t smod64by32(int64_t a, int32_t b) { return static_cast<int32_t>(a % b); }
constexpr int64_t add64(int64_t a, int64_t b) { return a + b; }
constexpr int64_t neg64(int64_t a) { return -a; }
constexpr uint64_t shl64(uint64_t a, int32_t bits) { return a << bits; }
constexpr uint64_t shr64(uint64_t a, int32_t bits) { return a >> bits; }
constexpr int64_t sar64(int64_t a, int32_t bits) { return a >> bits; }
constexpr int64_t lshift64(int32_t a, int32_t bits) { return int64_t{a} << bits; }
// clang-format on

// The square root, rounded down.
uint32_t isqrt(uint32_t value);
