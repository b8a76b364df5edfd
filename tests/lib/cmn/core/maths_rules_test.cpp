// Cases for the numeric toolkit, worked out from its rules: the sine table, table trigonometry with its first-order
// step, rotation matrices and their product, interpolation, the arctangent, square roots, the pair sort, the 64-bit
// steps, the check sum and the library's random generator.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/shell_sort.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// floor(sin(i x pi / 512) x 65536), one less at 105, 142, 144 and 222.
TEST(SineTable, HoldsTheQuarterWaveWithItsFourLowerEntries) {
    // Each lowered entry is listed with its neighbours, so a table worked out from the plain
    // formula fails here. Entry 128 shows the rounding: 46340.95 becomes 46340. Entry 256 is the
    // full 65536, so the table has 257 entries.
    constexpr struct {
        int index;
        int32_t value;
    } kEntries[] = {
        {0, 0},       {1, 402},     {64, 25079},  {104, 39039}, {105, 39361}, {106, 39682}, {128, 46340}, {142, 50145},
        {143, 50403}, {144, 50659}, {145, 50914}, {221, 64030}, {222, 64114}, {223, 64197}, {255, 65534}, {256, 65536},
    };
    for (const auto& e : kEntries) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(sinetable[e.index], e.value);
    }
}

// 1024 directions make a turn, and directions outside 0 to 1023 wrap: -1 is the same as 1023. The
// other quadrants mirror the quarter wave. Direction 300 takes its sine from entry 512 - 300 = 212
// and its cosine from entry 44 with the sign turned. The table value is rounded down before the
// sign is applied, which gives -17479 where rounding down the negative number would give -17480.
TEST(TableTrigonometry, DirectionsPickTheirQuadrant) {
    constexpr struct {
        const char* name;
        int32_t direction;
        int32_t sine;
        int32_t cosine;
    } kCases[] = {
        {"straight on", 0, 0, 65536},
        {"one step", 1, 402, 65534},
        {"first quadrant", 100, 37736, 53581},
        {"just short of a quarter", 255, 65534, 402},
        {"a quarter", 256, 65536, 0},
        {"second quadrant", 300, 63162, -17479},
        {"just short of a half", 511, 402, -65534},
        {"a half", 512, 0, -65536},
        {"third quadrant", 600, -33692, -56212},
        {"three quarters", 768, -65536, 0},
        {"fourth quadrant", 900, -45189, 47464},
        {"last step", 1023, -402, 65534},
        {"a whole turn", 1024, 0, 65536},
        {"one step back", -1, -402, 65534},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // 1 is not an expected result in the table, so an output that is never written shows up,
        // which a start at 0 would hide in some cases.
        int32_t sine = 1;
        int32_t cosine = 1;
        EXPECT_EQ(getsincos(c.direction, sine, cosine), c.cosine) << "returns the cosine";
        EXPECT_EQ(sine, c.sine);
        EXPECT_EQ(cosine, c.cosine);
    }
}

// The table angle, then a step of ((angle & 63) x 411774) >> 9 along the tangent.
constexpr struct {
    const char* name;
    // 65536 to the turn: the upper ten bits choose the table direction and the low six are the
    // rest. 0x1234 is direction 72 with 52 left over. The table gives 28020 and 59243, and a step
    // of about 0.005 radians along the tangent moves them by 295 and 139, to 28315 and 59104.
    int32_t angle;
    int32_t sine;
    // The tangent leaves the circle, so a result can pass 65536: the last angle gives 65537. Code
    // that uses these values cannot take 65536 as their limit.
    int32_t cosine;
} kAngleCases[] = {
    {"nought", 0, 0, 65536},
    {"one sixty-fourth of a step", 1, 6, 65536},
    {"just short of a table step", 63, 395, 65536},
    {"a table step", 64, 402, 65534},
    {"just past a table step", 65, 408, 65534},
    {"between steps", 0x1234, 28315, 59104},
    {"an eighth", 0x2000, 46340, 46340},
    {"a quarter", 0x4000, 65536, 0},
    {"just past a quarter", 0x4001, 65536, -6},
    {"a half", 0x8000, 0, -65536},
    {"past a half", 0x8021, -208, -65536},
    {"fourth quadrant", 0xC03F, -65536, 396},
    {"the last angle", 0xFFFF, -7, 65537},
};

TEST(TableTrigonometry, AnglesTakeAFirstOrderStepFromTheTable) {
    for (const auto& c : kAngleCases) {
        SCOPED_TRACE(c.name);
        int32_t sine = 1;
        int32_t cosine = 1;
        EXPECT_EQ(fixsincos(c.angle, sine, cosine), c.cosine);
        EXPECT_EQ(sine, c.sine);
        EXPECT_EQ(cosine, c.cosine);
        // The single functions have to agree with the pair to the last bit, not just closely.
        EXPECT_EQ(fixsin(c.angle), c.sine);
        EXPECT_EQ(fixcos(c.angle), c.cosine);
    }
}

// The nine numbers stand row after row. The y rotation has its minus sign in the first row, while
// x and z have it in the lower of their two rows, so the three cannot be made from one pattern by
// moving the places alone.
TEST(RotationMatrices, PutSineAndCosineInTheirPlaces) {
    constexpr int32_t s = 28315;  // of 0x1234
    constexpr int32_t c = 59104;
    constexpr int32_t one = kFixedOne;
    FixedMatrix m{};
    xrotmatrix(m, 0x1234);
    EXPECT_EQ(m, (FixedMatrix{one, 0, 0, 0, c, s, 0, -s, c}));
    yrotmatrix(m, 0x1234);
    EXPECT_EQ(m, (FixedMatrix{c, 0, -s, 0, one, 0, s, 0, c}));
    zrotmatrix(m, 0x1234);
    EXPECT_EQ(m, (FixedMatrix{c, s, 0, -s, c, 0, 0, 0, one}));
    // A quarter turn has to come out exact, with no small remainder where the zeros belong.
    zrotmatrix(m, 0x4000);
    EXPECT_EQ(m, (FixedMatrix{0, one, 0, -one, 0, 0, 0, 0, one}));
}

// Multiplies 16.16 numbers, so each product is brought back by 16 bits before the three are added.
// The case with 7 also fixes the order of the factors: 1 x 1 + 2 x 3 stands at the top left, while
// b times a would put the 7 in the middle.
TEST(RotationMatrices, TheProductRoundsEachTermAtBitFifteen) {
    constexpr int32_t one = kFixedOne;
    constexpr int32_t half = 0x8000;
    const FixedMatrix identity = {one, 0, 0, 0, one, 0, 0, 0, one};
    constexpr struct {
        const char* name;
        FixedMatrix a;
        FixedMatrix b;
        FixedMatrix product;
    } kCases[] = {
        // Three halves of a unit, each rounded up on its own: 3, where rounding the sum would give 2.
        {"each term rounded alone",
         {half, half, half, 0, 0, 0, 0, 0, 0},
         {1, 0, 0, 1, 0, 0, 1, 0, 0},
         {3, 0, 0, 0, 0, 0, 0, 0, 0}},
        // -1.5 units: shifted down to -2, and bit 15 adds one.
        {"a negative term", {half, 0, 0, 0, 0, 0, 0, 0, 0}, {-3, 0, 0, 0, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"rows of a with columns of b",
         {one, 2 * one, 0, 0, one, 0, 0, 0, one},
         {one, 0, 0, 3 * one, one, 0, 0, 0, one},
         {7 * one, 2 * one, 0, 3 * one, one, 0, 0, 0, one}},
        {"two quarter turns make a half",
         {0, one, 0, -one, 0, 0, 0, 0, one},
         {0, one, 0, -one, 0, 0, 0, 0, one},
         {-one, 0, 0, 0, -one, 0, 0, 0, one}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FixedMatrix out{};
        multmatrix(c.a, c.b, out);
        EXPECT_EQ(out, c.product);
        // The output may be one of the factors. Writing an element before the factors have been
        // read in full would spoil the elements that follow, so both overlaps are tried.
        FixedMatrix intoA = c.a;
        multmatrix(intoA, c.b, intoA);
        EXPECT_EQ(intoA, c.product) << "into its first factor";
        FixedMatrix intoB = c.b;
        multmatrix(c.a, intoB, intoB);
        EXPECT_EQ(intoB, c.product) << "into its second factor";
    }
    FixedMatrix same{};
    multmatrix(identity, identity, same);
    EXPECT_EQ(same, identity);
}

TEST(FixedPoint, InterpolationRoundsAtBitFifteen) {
    constexpr struct {
        const char* name;
        int32_t from;
        int32_t to;
        // A 16.16 fraction of the way that is not held to the range 0 to 1: twice kFixedOne goes
        // on to 20 between 0 and 10.
        int32_t share;
        int32_t result;
    } kCases[] = {
        {"none of the way", 100, 200, 0, 100},
        {"all of the way", 100, 200, kFixedOne, 200},
        {"a quarter", 0, kFixedOne, 0x4000, 0x4000},
        {"half of three rounds up", 0, 3, 0x8000, 2},
        {"half of three down rounds up too", 3, 0, 0x8000, 2},
        {"just under half a unit", 0, 1, 0x7FFF, 0},
        {"half a unit", 0, 1, 0x8000, 1},
        {"beyond the end", 0, 10, 2 * kFixedOne, 20},
    };
    // Halves go up whatever the direction. From 0 to 3 the 1.5 becomes 2; from 3 to 0 the -1.5
    // becomes -1, which gives 2 again.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fixlerp(c.from, c.to, c.share), c.result);
    }
}

// Octants by sign and by the larger magnitude; ratios chosen where the table lookup needs no rounding choice (how the
// interpolation between table entries rounds is not pinned here).
TEST(Arctangent, GivesTheAngleOfEachOctant) {
    // A quarter turn is 0x4000. The smaller magnitude over the larger gives an angle of up to
    // 0x2000, and the octant then adds it to or takes it from a multiple of a quarter turn. For
    // one half that angle is 4836, so (2, 1) gives 16384 - 4836 = 11548 and (1, -2) gives 32768 -
    // 4836 = 27932. The origin has no ratio and must not lead to a division by zero.
    constexpr struct {
        const char* name;
        // y comes first, as in the standard atan2; exchanging the two mirrors the angle about the
        // diagonal.
        int32_t y;
        int32_t x;
        int32_t angle;
    } kCases[] = {
        {"the origin counts as a diagonal", 0, 0, 0x2000},
        {"diagonal, first quadrant", 7, 7, 0x2000},
        {"diagonal, second quadrant", 1, -1, 0x6000},
        {"diagonal, third quadrant", -3, -3, -0x6000},
        {"diagonal, fourth quadrant", -9, 9, -0x2000},
        {"straight up", 5, 0, 0x4000},
        {"straight down", -5, 0, -0x4000},
        {"along x", 0, 5, 0},
        {"x ahead, y up", 1, 2, 4836},
        {"y ahead, x right", 2, 1, 0x4000 - 4836},
        {"x behind, y up", 1, -2, 0x8000 - 4836},
        {"y ahead, x left", 2, -1, 0x4000 + 4836},
        {"x ahead, y down", -1, 2, -4836},
        {"y below, x right", -2, 1, 4836 - 0x4000},
        {"x behind, y down", -1, -2, 4836 - 0x8000},
        {"y below, x left", -2, -1, -4836 - 0x4000},
        {"a quarter of the way", 1, 4, 2555},
        {"three quarters", 3, 4, 6712},
        {"a table step", 1, 256, 41},
        {"the last table step", 255, 256, 8172},
        {"interpolated, two sevenths", 2, 7, 2902},
        {"interpolated, nine thirteenths", 9, 13, 6316},
        {"interpolated, nearly equal", 100, 101, 8140},
        {"large values", 9 * 100000, 13 * 100000, 6316},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The case with large values has the ratio of 9 to 13 and must give the same angle, though
        // 900000 in 16.16 no longer fits 32 bits.
        EXPECT_EQ(fixatan2(c.y, c.x), c.angle);
    }
    // (0, negative x) gives 0x8000 by the octant rule, one past a 16-bit angle's -0x8000..0x7FFF: not tested.
}

// The larger component over the table's sine or cosine: exact along the axes, and 1000 / (46340 >> 1) x 32768 on a
// diagonal.
TEST(VectorLength, DividesTheLargerComponentByTheTable) {
    // The signs of both components drop out, so the four diagonals give one length. The true
    // length of 1000 by 1000 is 1414.2, and the fraction is cut off.
    constexpr struct {
        const char* name;
        int32_t dx;
        int32_t dz;
        int32_t length;
    } kCases[] = {
        {"along x", 100, 0, 100},
        {"against x", -100, 0, 100},
        {"along z", 0, 250, 250},
        {"against z", 0, -250, 250},
        {"diagonal", 1000, 1000, 1414},
        {"diagonal, back left", -1000, -1000, 1414},
        {"diagonal, left", -1000, 1000, 1414},
        {"diagonal, back", 1000, -1000, 1414},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vectorlength(c.dx, c.dz), c.length);
    }
}

TEST(SquareRoot, IsRoundedDownForEveryRange) {
    // The argument is unsigned, and the cases go on past 0x7FFFFFFF, where a signed comparison
    // would go wrong. 46341 squared is 2147488281, so the value one below it still gives 46340.
    // Above 65535 squared the root stays 65535 up to the largest value.
    constexpr struct {
        uint32_t value;
        uint32_t root;
    } kCases[] = {
        {0, 0},
        {1, 1},
        {2, 1},
        {3, 1},
        {4, 2},
        {15, 3},
        {16, 4},
        {17, 4},
        {255, 15},
        {256, 16},
        {257, 16},
        {65535, 255},
        {65536, 256},
        {65537, 256},
        {999999, 999},
        {1000000, 1000},
        {16777215, 4095},
        {16777216, 4096},
        {2147395599, 46339},
        {2147395600, 46340},
        {2147483648U, 46340},
        {2147488280U, 46340},
        {2147488281U, 46341},
        {4294836224U, 65534},
        {4294836225U, 65535},
        {0xFFFFFFFF, 65535},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(isqrt(c.value), c.root);
    }
}

// The first loop tests the definition of a rounded-down root on every value below 70000. The
// second tests both sides of each square in the 32-bit range, where the result has to change by
// one.
TEST(SquareRoot, EverySmallValueAndEverySquareEdge) {
    for (uint32_t value = 0; value < 70000; ++value) {
        const uint32_t root = isqrt(value);
        // Roots here stay below 265, so the squares are far from overflowing.
        if (root * root > value || (root + 1) * (root + 1) <= value) {
            ADD_FAILURE() << "isqrt(" << value << ") = " << root;
            // One failure is enough: a broken root would otherwise report thousands of values.
            break;
        }
    }
    // 65535 is the last root whose square fits 32 bits; 65536 squared would wrap to 0.
    for (uint32_t root = 2; root <= 65535; ++root) {
        const uint32_t square = root * root;
        if (isqrt(square) != root || isqrt(square - 1) != root - 1) {
            ADD_FAILURE() << "around " << root << " squared";
            break;
        }
    }
}

// The keys within a case differ, so the order of equal keys is not settled here. The extremes need
// a real comparison: the difference between INT32_MIN and INT32_MAX does not fit an int32_t and
// would sort them wrongly.
TEST(PairSort, SortsKeysLargestFirstAndCarriesTheirValues) {
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        std::vector<int32_t> sorted;
    };
    const Case kCases[] = {
        {"three", {3, 9, 1}, {9, 3, 1}},
        {"signed keys", {-1, 5, -7, 0}, {5, 0, -1, -7}},
        {"one", {4}, {4}},
        {"already in order", {9, 8, 7, 6, 5}, {9, 8, 7, 6, 5}},
        {"reversed, past the first gaps",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"extremes", {INT32_MIN, 0, INT32_MAX, -1}, {INT32_MAX, 0, -1, INT32_MIN}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<int32_t> keys = c.keys;
        // Strings here and integers further down: the sort has to move values of either type by
        // assignment and cannot treat them as plain bytes.
        std::vector<std::string> values;
        for (const int32_t key : keys) {
            values.push_back("v" + std::to_string(key));
        }
        shellsortpairs(static_cast<int32_t>(keys.size()), keys.data(), values.data());
        EXPECT_EQ(keys, c.sorted);
        for (size_t i = 0; i < keys.size(); ++i) {
            // Each value is built from its key, so a pair that was torn apart shows even when the
            // keys themselves are in order.
            EXPECT_EQ(values[i], "v" + std::to_string(keys[i])) << "the value travels with its key";
        }
    }
    // Only the first `count` keys are sorted.
    std::array<int32_t, 4> keys = {1, 2, 3, 99};
    std::array<int32_t, 4> values = {10, 20, 30, 990};
    // 99 is the largest key and would move to the front if the sort looked beyond the count.
    shellsortpairs(3, keys.data(), values.data());
    EXPECT_EQ(keys, (std::array<int32_t, 4>{3, 2, 1, 99}));
    EXPECT_EQ(values, (std::array<int32_t, 4>{30, 20, 10, 990}));
}

TEST(SixtyFourBit, StepsGiveTheirExactResults) {
    EXPECT_EQ(mul64(0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFE00000001ULL);
    // The signed product keeps its sign through all 64 bits; multiplying the same bits as unsigned
    // would give a large positive number.
    EXPECT_EQ(smul64(-2, 0x7FFFFFFF), -0xFFFFFFFELL);
    // The largest magnitude a signed product can reach, 2 to the power 62, and it is positive.
    EXPECT_EQ(smul64(INT32_MIN, INT32_MIN), 0x4000000000000000LL);
    // The dividend is the square of the divisor, so the quotient is the largest that fits 32 bits.
    // Adding 4 to the dividend in the next check leaves exactly 4 over.
    EXPECT_EQ(div64by32(0xFFFFFFFE00000001ULL, 0xFFFFFFFF), 0xFFFFFFFFU);
    EXPECT_EQ(umod64by32(0xFFFFFFFE00000005ULL, 0xFFFFFFFF), 4U);
    constexpr struct {
        int64_t dividend;
        int32_t divisor;
        int32_t quotient;
        int32_t remainder;
    } kSigned[] = {{7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {-0x100000000LL, 2, INT32_MIN, 0}};
    // Division cuts towards zero and the remainder takes the dividend's sign: -7 by 2 is -3 with
    // -1 left over, where rounding down would give -4 and 1. The last case reaches INT32_MIN, the
    // lowest quotient there is room for.
    for (const auto& c : kSigned) {
        SCOPED_TRACE(std::to_string(c.dividend) + " / " + std::to_string(c.divisor));
        EXPECT_EQ(sdiv64by32(c.dividend, c.divisor), c.quotient);
        EXPECT_EQ(smod64by32(c.dividend, c.divisor), c.remainder);
    }
    EXPECT_EQ(add64(0xFFFFFFFFLL, 1), 0x100000000LL) << "the carry reaches the high word";
    EXPECT_EQ(neg64(1), -1);
    EXPECT_EQ(neg64(-0x100000000LL), 0x100000000LL);
    // Bit 31 has to cross into the high word; a shift done in 32 bits would lose it and leave
    // 0x10.
    EXPECT_EQ(shl64(0x80000001ULL, 4), 0x800000010ULL);
    EXPECT_EQ(shr64(0x8000000000000000ULL, 4), 0x0800000000000000ULL) << "logical";
    EXPECT_EQ(sar64(-16, 2), -4) << "arithmetic";
    EXPECT_EQ(sar64(INT64_MIN, 63), -1);
    EXPECT_EQ(lshift64(-1, 4), -16) << "sign-extended first";
    // The operand is widened before the shift, since the result needs 35 bits.
    EXPECT_EQ(lshift64(0x40000000, 4), 0x400000000LL);
}

// The dividend is taken up by 16 bits before it is divided, and the remainder belongs to that
// larger number: 65536 = 3 x 21845 + 1. The quotient is cut towards zero and the remainder has the
// sign of a, so 1 by -3 leaves 1 and -1 by 3 leaves -1.
TEST(FixedPoint, DivisionWithRemainderIsSigned) {
    constexpr struct {
        int32_t a;
        int32_t b;
        int32_t quotient;
        int32_t remainder;
    } kCases[] = {
        {1, 3, 21845, 1},
        {-1, 3, -21845, -1},
        {1, -3, -21845, 1},
        {6, 3, 2 * kFixedOne, 0},
        {kFixedOne, kFixedOne, kFixedOne, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        // 99 is none of the expected remainders, so a remainder that is not written is noticed,
        // also where 0 is expected.
        int32_t remainder = 99;
        EXPECT_EQ(fixdivmod(c.a, c.b, remainder), c.quotient);
        EXPECT_EQ(remainder, c.remainder);
    }
}

// A string_view leaves out the closing null, so "abc" is three bytes and the check sum does not
// take in a fourth.
std::vector<uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// The reflected CRC-16 (0xA001) started at 0xFBEA, not inverted at the end.
TEST(Crc16, ChecksBytesFromItsOwnStart) {
    std::vector<uint8_t> ramp(256);
    for (int i = 0; i < 256; ++i) {
        ramp[i] = static_cast<uint8_t>(i);
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        // With no bytes the start value comes back unchanged. A zero byte takes eight steps of
        // shifting right and applying 0xA001 when the bit shifted out was 1: FBEA, 7DF5, 9EFB,
        // EF7C, 77BE, 3BDF, BDEE, 5EF7, 8F7A. Bytes go in low bit first, which is what reflected
        // means here.
        uint16_t crc;
    } kCases[] = {
        {"no bytes", {}, 0xFBEA},
        {"abc", bytesOf("abc"), 0x535A},
        {"the digits", bytesOf("123456789"), 0x28C4},
        {"a zero byte", {0x00}, 0x8F7A},
        {"an all-ones byte", {0xFF}, 0xCF3A},
        {"every byte once", ramp, 0xDCEC},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crc16(c.bytes), c.crc);
    }
}

// Six words from the seed, then the chain of additions with carry. The last seed leaves the sixth word at 0xFFFFFFFF,
// so the first draw wraps it and carries into the fifth.
TEST(LibraryRandom, DrawsFollowTheSeed) {
    // The generator keeps its state between calls, so the five draws must be taken in order
    // straight after seeding; one extra call to rnd in between would shift the ones that follow. 0
    // is an ordinary seed and does not lead to a run of zeros.
    constexpr struct {
        const char* name;
        uint32_t seed;
        std::array<uint32_t, 5> draws;
    } kCases[] = {
        {"seed 0", 0, {0x559A51ED, 0x274EA7F5, 0xE827F7E0, 0x76B65632, 0x7F1B3FEB}},
        {"seed 1", 1, {0x559A51F3, 0x274EA80A, 0xE827F818, 0x76B656B0, 0x7F1B40E7}},
        {"a mixed seed", 0x12345678, {0xC2D458BD, 0xA599BFCE, 0xE39AE223, 0x6C78E547, 0x6AA05E13}},
        {"the sixth word wraps", 0x9020C49B, {0xB65EED8F, 0xF9FEC8AE, 0x6F52F9CE, 0x66D71A8A, 0x5F5CC89C}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        srnd(c.seed);
        for (size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(rnd(), c.draws[i]) << "draw " << i;
        }
        // Five draws have changed the state by now. Seeding has to set up all of it again, or the
        // first draw would depend on what came before.
        srnd(c.seed);
        EXPECT_EQ(rnd(), c.draws[0]) << "the same seed starts the same sequence again";
    }
}

}  // namespace
